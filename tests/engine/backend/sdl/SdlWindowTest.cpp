// The window's frame economy, on SDL's dummy video driver: a picture is drawn
// when it differs from the one on screen or the window needs it again, and
// offscreen runs draw nothing unless a frame is read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/InGameDialogs.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

namespace {

using sdltest::SdlWorld;

// Each case passes the machine's facts as arguments instead of setting up the environment. Null
// stands for a variable that is not set. Two near misses are pinned down: "0" for Mesa's switch
// counts as off, and an empty driver name counts as no name, so without a GPU it still gives
// "software". A driver that is named wins even with no GPU, and the answer is then the empty
// string.
TEST(SdlRendererChoiceTest, SoftwareWhereTheOnlyOpenGlIsSoftware) {
    struct Case {
        const char* what;
        bool gpu;
        const char* libglSoftware;
        const char* named;
        const char* expected;
    };
    for (auto c :
         {Case{"a GPU", true, nullptr, nullptr, ""}, Case{"no GPU device", false, nullptr, nullptr, "software"},
          Case{"Mesa told to draw in software", true, "1", nullptr, "software"},
          Case{"Mesa's switch set off", true, "0", nullptr, ""},
          Case{"a driver the user named", false, nullptr, "opengl", ""},
          Case{"an empty name", false, nullptr, "", "software"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::SdlBackend::ChooseRenderer(c.gpu, c.libglSoftware, c.named), c.expected);
    }
}

// A canvas with a panel and a few texts.
void RegisterTextScreen() {
    // Both names build the same scene, so a test may load either one.
    for (const char* name : {"Panel", "Texts"})
        engine::SceneManager::Register(name, [](engine::Scene&) {
            auto* canvas = engine::GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* panel = engine::GameObject::CreateUI("Panel", &canvas->transform());
            panel->rectTransform()->SetSizeDelta({500, 300});
            panel->AddComponent<engine::Image>()->color = engine::Color::Hex(0x3366cc);
            for (int i = 0; i < 3; ++i) {
                auto* label = engine::GameObject::CreateUI("Label", &canvas->transform());
                label->rectTransform()->SetSizeDelta({400, 60});
                // The labels sit at y = 300, 220 and 140. Each is 60 high, which leaves a gap of
                // 20 between them, and the lowest ends 110 from the canvas's middle, so the middle
                // shows the panel alone.
                label->transform().SetLocalPosition({0, 300.f - 80.f * static_cast<float>(i), 0});
                label->AddComponent<engine::Text>()->text = "Line " + std::to_string(i);
            }
        });
}

class SdlWindowTest : public ::testing::Test {
protected:
    // The member sdl is constructed before this body runs, so the world already exists when the
    // scenes are registered.
    SdlWindowTest() { RegisterTextScreen(); }
    // The offscreen flag is left alone, unlike in SdlWorld::Offscreen, so these tests get a real
    // window to show, resize and minimise.
    static engine::SdlBackendOptions Window() {
        engine::SdlBackendOptions o;
        o.sound = false;
        return o;
    }
    // Steps until a frame draws nothing (at most `limit` frames).
    void Settle(int limit = 300) {
        // At least one frame is always stepped, so a change made just before the call is drawn
        // here and not in the caller's next step.
        for (int i = 0; i < limit; ++i) {
            auto before = sdl.backend().DrawnFrames();
            sdl.Step();
            // Both halves are needed: a frame may draw nothing while the world still has something
            // pending that will change the picture later.
            if (sdl.backend().DrawnFrames() == before && !sdl.world().Pending().Any()) return;
        }
        // FAIL returns from this helper only. The calling test is marked as failed but goes on
        // with its next line.
        FAIL() << "the picture never settled";
    }
    // SDL copies the event into its queue, so the local may go out of scope. Nothing happens until
    // the next Step takes it from the queue, which lets a test queue several events for one frame.
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(sdl.backend().Window());
        SDL_PushEvent(&e);
    }
    SdlWorld sdl{Window()};
};

TEST_F(SdlWindowTest, AStillScreenIsDrawnOnceAndAMovingOneEveryFrameItMoves) {
    sdl.Load("Panel");
    sdl.Step();
    EXPECT_EQ(sdl.backend().DrawnFrames(), 1u) << "the first frame shows the window with its picture";
    EXPECT_TRUE(SDL_GetWindowFlags(sdl.backend().Window()) & SDL_WINDOW_SHOWN);
    Settle();
    // Later counts are taken relative to this one, because the number of frames Settle needs is
    // not fixed.
    const auto still = sdl.backend().DrawnFrames();
    sdl.Step(20);
    EXPECT_EQ(sdl.backend().DrawnFrames(), still) << "nothing changed, nothing drawn";

    // The tween lasts 0.1 s and a step is 1/60 s, so its last change falls in the sixth step.
    // Settle afterwards must add no drawn frame, or the end of the fade would have been drawn
    // twice.
    engine::tween::Fade(*engine::GameObject::Find("Panel")->GetComponent<engine::Image>(), 0.2f, 0.1f);
    sdl.Step(6);  // 0.1 s
    EXPECT_EQ(sdl.backend().DrawnFrames(), still + 6) << "every frame of the fade is drawn";
    Settle();
    EXPECT_EQ(sdl.backend().DrawnFrames(), still + 6);
}

// The window is never seen black: it shows with its first picture painted.
TEST_F(SdlWindowTest, TheWindowShowsWithItsFirstPicturePainted) {
    // Filled in by the event watch below, which has no captures and reaches it through the watch's
    // data pointer.
    struct Seen {
        SDL_Renderer* renderer = nullptr;
        int w = 0, h = 0;
        bool shown = false;
        sdltest::Rgb middle;
    } seen;
    seen.renderer = SDL_GetRenderer(sdl.backend().Window());
    ASSERT_NE(seen.renderer, nullptr);
    // Called inside SDL_ShowWindow, as the window shows.
    auto watch = [](void* data, SDL_Event* e) {
        auto* s = static_cast<Seen*>(data);
        // Only the first showing counts. A later one would overwrite the pixel with a picture that
        // proves nothing about the first. SDL ignores what an event watch returns, so 0 is as good
        // as any value.
        if (e->type != SDL_WINDOWEVENT || e->window.event != SDL_WINDOWEVENT_SHOWN || s->shown) return 0;
        s->shown = true;
        SDL_GetRendererOutputSize(s->renderer, &s->w, &s->h);
        Uint8 px[4] = {};
        // The pixel is read in the middle of the renderer's output, whose size in pixels need not
        // be the canvas's. The 500 x 300 panel covers that spot and no label reaches it.
        SDL_Rect at{s->w / 2, s->h / 2, 1, 1};
        SDL_RenderReadPixels(s->renderer, &at, SDL_PIXELFORMAT_RGBA32, px, 4);
        s->middle = {px[0], px[1], px[2]};
        return 0;
    };
    // The watch has to be in place before the first step, since that step both paints and shows
    // the window.
    SDL_AddEventWatch(watch, &seen);
    sdl.Load("Panel");
    sdl.Step();
    // Removed before the assertion below, which leaves the test when it fails: a watch still
    // registered would then hold a pointer to a dead local. SDL finds the entry by callback and
    // data together, so both must be the same as when it was added.
    SDL_DelEventWatch(watch, &seen);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(sdltest::Near(seen.middle, sdltest::Hex(0x3366cc))) << seen.middle << ": the panel, not black";
}

TEST_F(SdlWindowTest, ExposedResizedOrFocusChangedTheWindowIsDrawnAgain) {
    sdl.Load("Panel");
    Settle();
    // The events run in this order in one window, so focus is lost before it is gained.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_FOCUS_LOST,
                        SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(static_cast<int>(event));
        auto before = sdl.backend().DrawnFrames();
        Push(event);
        sdl.Step();
        EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1);
        // DrewChange tells a frame drawn because the picture differs from one drawn because the
        // window asked for it. Only the second kind may occur here.
        EXPECT_FALSE(sdl.backend().DrewChange()) << "the same picture, drawn again";
        // A second step without an event shows that the request is used up by one frame and does
        // not keep the window drawing.
        sdl.Step();
        EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1);
    }
}

TEST_F(SdlWindowTest, F11SwitchesFullscreenAndTheWindowIsDrawnAgain) {
    sdl.Load("Panel");
    Settle();
    engine::Backend& backend = sdl.backend();
    EXPECT_FALSE(backend.Fullscreen());
    auto key = [](Uint32 type, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    };
    int w0 = 0, h0 = 0;
    SDL_GetWindowSize(sdl.backend().Window(), &w0, &h0);
    // The first press enters fullscreen and the second leaves it, so the window ends as it began
    // and its size can be compared with w0 and h0.
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        const auto before = sdl.backend().DrawnFrames();
        // All three events are handled in one step. If the repeat counted as a press, fullscreen
        // would switch twice and end up where it started.
        key(SDL_KEYDOWN);
        key(SDL_KEYDOWN, true);  // held: one switch
        key(SDL_KEYUP);
        sdl.Step();
        EXPECT_EQ(backend.Fullscreen(), expected);
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one of them shared with plain
        // SDL_WINDOW_FULLSCREEN. Comparing the masked value with the whole constant tells the two
        // modes apart, which a test for non-zero would not.
        EXPECT_EQ(SDL_GetWindowFlags(sdl.backend().Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
                  expected ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
        EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl.backend().Window(), &w, &h);
    EXPECT_EQ(w, w0) << "back at the size it had";
    EXPECT_EQ(h, h0);
    backend.SetFullscreen(true);
    EXPECT_TRUE(backend.Fullscreen()) << "and so does the settings' switch";
    // SetFullscreen sets a state and does not toggle it: asking for the same state again must
    // leave it as it is.
    backend.SetFullscreen(true);
    EXPECT_TRUE(backend.Fullscreen());
    backend.SetFullscreen(false);
    EXPECT_FALSE(backend.Fullscreen());
}

// A window that remembers its place keeps fullscreen the moment it changes,
// by F11 or by the settings, not only when it closes (which a crash skips).
TEST(SdlWindowPlaceTest, FullscreenIsKeptTheMomentItChanges) {
    engine::SdlBackendOptions o;
    o.sound = false;
    o.rememberPlace = true;
    SdlWorld sdl{o};
    sdl.Step();
    ASSERT_FALSE(sdl.backend().Fullscreen());
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    sdl.Step();
    ASSERT_TRUE(sdl.backend().Fullscreen());
    // Read while the window is still open, so the value cannot come from what is kept on closing.
    EXPECT_EQ(engine::Prefs::GetInt(engine::WindowPlace::kFullscreen), 1);
    // An assertion and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(engine::WindowPlace::Load());
    EXPECT_TRUE(engine::WindowPlace::Load()->fullscreen);
    // No step follows before the check, so the value must be written within the call itself.
    sdl.backend().SetFullscreen(false);
    EXPECT_EQ(engine::Prefs::GetInt(engine::WindowPlace::kFullscreen), 0);
    EXPECT_GT(engine::Prefs::GetInt(engine::WindowPlace::kWidth), 0) << "with the window's size, as a close keeps it";
}

TEST_F(SdlWindowTest, AMinimisedWindowDrawsNothingUntilItIsBack) {
    sdl.Load("Panel");
    Settle();
    Push(SDL_WINDOWEVENT_MINIMIZED);
    // The event is handled in a step of its own before the count is taken, so whatever that frame
    // does is not mistaken for a frame of the fade.
    sdl.Step();
    const auto before = sdl.backend().DrawnFrames();
    // The fade takes 0.2 s, which is 12 steps. The 20 steps that follow outlast it, so only its
    // final picture is left to draw when the window returns.
    engine::tween::Fade(*engine::GameObject::Find("Panel")->GetComponent<engine::Image>(), 0.2f, 0.2f);
    sdl.Step(20);
    EXPECT_EQ(sdl.backend().DrawnFrames(), before) << "the fade ran unseen";
    Push(SDL_WINDOWEVENT_RESTORED);
    sdl.Step();
    EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1) << "and its end is drawn on return";
}

TEST_F(SdlWindowTest, TheWindowsFocusReachesTheGame) {
    sdl.Load("Panel");
    sdl.Step();
    std::vector<bool> seen;
    engine::Input::Get().FocusChanged.Subscribe([&](bool f) { seen.push_back(f); });
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    // Both events are queued for the same step, and the list at the end holds a single false for
    // them: subscribers hear of a change of focus, not of each event.
    Push(SDL_WINDOWEVENT_MINIMIZED);  // the same loss, said twice
    sdl.Step();
    EXPECT_FALSE(engine::Input::Get().HasFocus());
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    sdl.Step();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(SdlWindowTest, TheKeysTheGameBindsReachItByName) {
    sdl.Load("Panel");
    auto press = [&](SDL_Keycode key, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.windowID = SDL_GetWindowID(sdl.backend().Window());
        SDL_PushEvent(&e);
    };
    struct Case {
        SDL_Keycode sdlKey;
        engine::Key key;
    };
    // The left and right Ctrl keys both arrive as Key::Control, so a binding need not know which
    // one was pressed.
    for (Case c : {Case{SDLK_u, engine::Key::U}, Case{SDLK_z, engine::Key::Z}, Case{SDLK_LCTRL, engine::Key::Control},
                   Case{SDLK_RCTRL, engine::Key::Control}}) {
        press(c.sdlKey, SDL_KEYDOWN);
        sdl.Step();
        EXPECT_TRUE(engine::Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdlKey);
        // Each key is released before the next case. The two Ctrl cases share one engine key, and
        // the second must find it up for its press to be a new one.
        press(c.sdlKey, SDL_KEYUP);
        sdl.Step();
        EXPECT_FALSE(engine::Input::GetKey(c.key)) << SDL_GetKeyName(c.sdlKey);
    }
    // Q is not among the keys above. It must still count as some key being down, without being
    // taken for one of the bound letters.
    press(SDLK_q, SDL_KEYDOWN);
    sdl.Step();
    EXPECT_TRUE(engine::Input::AnyDown());
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::U) || engine::Input::GetKeyDown(engine::Key::Z));
    press(SDLK_q, SDL_KEYUP);
    sdl.Step();
}

TEST_F(SdlWindowTest, AQuestionIsDrawnInTheWindowAndWaitsForItsAnswer) {
    // No box of the system: even on the dummy driver the question is the
    // game's own window, and it stays until it is answered.
    sdl.Load("Panel");
    // The callback writes its answer here. As long as it is -1, nothing has been answered.
    int result = -1;
    engine::Dialogs::ShowQuestion("Quit?", "Leave the game?", "Yes", "No", [&](int r) { result = r; });
    sdl.Step(3);
    EXPECT_EQ(result, -1);
    ASSERT_NE(engine::GameObject::Find("DialogWindow"), nullptr);
    // Given straight to the input rather than through SDL's queue, so the test is about how the
    // dialog answers the key and not how SDL's keys are mapped.
    engine::Input::Get().KeyDown(engine::Key::Back);
    sdl.Step();
    EXPECT_EQ(result, 1) << "the back key says no";
    // The answer comes in the step that sees the key. The dialog's object is looked for one step
    // later, by which time it must be gone.
    sdl.Step();
    EXPECT_EQ(engine::GameObject::Find("DialogWindow"), nullptr);
}

TEST(SdlOffscreenTest, FramesAreDrawnOnlyWhenReadBack) {
    for (bool readBack : {false, true}) {
        SCOPED_TRACE(readBack ? "kept for a read-back" : "no read-back");
        auto options = SdlWorld::Offscreen(false);
        options.readBack = readBack;
        SdlWorld sdl(options);
        RegisterTextScreen();
        sdl.Load("Texts");
        sdl.Step(10);
        // The text cache serves as the sign of drawing: the scene has three texts, and painting a
        // frame leaves their textures in the cache, so an empty cache after ten steps means that
        // none was painted.
        EXPECT_EQ(sdl.backend().Painter().Text().CachedTextures(), 0u) << "no frame drawn";
        if (!readBack) continue;
        sdltest::Frame frame = sdl.Read();
        EXPECT_GT(sdl.backend().Painter().Text().CachedTextures(), 0u) << "the read-back draws the last frame";
        EXPECT_GT(frame.Count(0, 0, 720, 1280, frame.At(360, 640), 0), 0);
    }
}

// The device opens on a thread; what the game starts meanwhile is noted and
// goes on once it is open, unless it was stopped or is over by then.
class SdlMixerInBackgroundTest : public ::testing::Test {
protected:
    engine::VoiceStart Voice(engine::VoiceId id, bool loop, float offset = 0) {
        engine::VoiceStart v;
        v.voice = id;
        v.clip = engine::Resources::Load<engine::AudioClip>("Audio/Sandbox/Blip");
        v.loop = loop;
        v.offset = offset;
        return v;
    }
    // Offscreen and without sound, so the mixer under test is the only one the test asks for. It
    // also sets the resource root from which Voice loads its clip.
    SdlWorld sdl;
};

TEST_F(SdlMixerInBackgroundTest, VoicesStartedWhileTheDeviceOpensPlayOnIt) {
    // Set before the mixer is made, because the opening thread may look up the driver as soon as
    // it starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Atomic, so that the count holds whichever thread runs the callback.
    std::atomic<int> done{0};
    auto mixer = engine::SdlMixer::OpenInBackground([&] { ++done; });
    // Without a clip the channel counts below would say nothing about the mixer.
    ASSERT_TRUE(Voice(1, true).clip);
    // Voice 1 loops so that it cannot run out before the channels are counted. Voice 3 loops too,
    // so only the Stop can be the reason it is missing from the count.
    mixer->Start(Voice(1, true));
    mixer->Start(Voice(2, false, 60.f));  // past the clip's end
    mixer->Start(Voice(3, true));
    mixer->Stop(3);
    mixer->SetMute(1, true);
    EXPECT_FALSE(mixer->IsOpen()) << "open only once polled on the main thread";
    mixer->WaitOpened();
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(mixer->IsOpen());
    EXPECT_EQ(mixer->BusyChannels(), 1) << "the loop plays; the stopped and the finished ones do not";
    mixer->Stop(1);
    EXPECT_EQ(mixer->BusyChannels(), 0);
}

TEST_F(SdlMixerInBackgroundTest, NoDeviceMeansSilenceAndNothingNoted) {
    // Override priority is needed because SDL lets an environment variable for the audio driver
    // win over a hint of normal priority.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    auto mixer = engine::SdlMixer::OpenInBackground();
    mixer->Start(Voice(1, true));
    mixer->WaitOpened();
    // The usual driver is put back for the tests that follow, but only after WaitOpened, when the
    // attempt with the wrong name is over. The voice started below must stay silent even though a
    // usable driver is named again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(mixer->IsOpen());
    EXPECT_EQ(mixer->BusyChannels(), 0);
    mixer->Start(Voice(2, true));
    EXPECT_EQ(mixer->BusyChannels(), 0);
}

// A window paints only where the picture may have changed: the same picture,
// pixel for pixel, as a whole frame, for fewer pixels.
class PartialRedrawTest : public ::testing::Test {
protected:
    // The tests build their own SdlWorld instead of sharing a member, since each chooses whether
    // only changes are redrawn.
    PartialRedrawTest() {
        engine::SceneManager::Register("Pieces", [](engine::Scene&) {
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            cam->backgroundColor = engine::Color::Hex(0x202830);
            auto* canvas = engine::GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto add = [&](const char* name, engine::Vector2 at, engine::Vector2 size, unsigned colour,
                           engine::ImageShape shape) {
                return sdltest::AddShape(canvas->transform(), name, at, size, colour, shape, 12);
            };
            add("Board", {0, 0}, {600, 600}, 0x3366cc, engine::ImageShape::RoundedRectangle);
            add("Dot", {-100.3f, 50.6f}, {60, 60}, 0xf0c030, engine::ImageShape::Circle);
            add("Ring", {120, -80}, {90, 90}, 0xe04040, engine::ImageShape::Ring)
                ->GetComponent<engine::Image>()
                ->thickness = 8;
            // Card spans x 70 to 190 and y -100 to -20, Ring x 75 to 165 and y -125 to -35. They
            // overlap, so a change of their order alone changes the picture.
            add("Card", {130, -60}, {120, 80}, 0x40c080, engine::ImageShape::RoundedRectangle);
            auto* label = engine::GameObject::CreateUI("Label", &canvas->transform());
            label->rectTransform()->SetSizeDelta({300, 60});
            label->transform().SetLocalPosition({0, -450, 0});
            label->AddComponent<engine::Text>()->text = "Moves 0";
        });
    }
    static engine::SdlBackendOptions Window(bool onlyChanges) {
        engine::SdlBackendOptions o;
        o.sound = false;
        o.redrawOnlyChanges = onlyChanges;
        return o;
    }
    // The window's own pixels, as the renderer holds them.
    static std::vector<std::uint8_t> WindowPixels(SdlWorld& w) { return sdltest::WindowPixels(w.backend()); }
    // The pointer is dereferenced at once, so the name must belong to an object that is in the
    // scene at that moment.
    static engine::GameObject& Find(const char* name) { return *engine::GameObject::Find(name); }
    // The renderer's output size is used because DrawnPixels counts real pixels, not canvas units.
    // Widening before the multiplication keeps the product in 64 bits.
    static std::int64_t Whole(SdlWorld& w) {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(w.backend().Window()), &pw, &ph);
        return static_cast<std::int64_t>(pw) * ph;
    }
    static void Settle(SdlWorld& w) {
        for (int i = 0; i < 10; ++i) w.Step();
    }
};

TEST_F(PartialRedrawTest, WhatChangedIsPaintedAndThePictureIsTheWholeFramesPixelForPixel) {
    SdlWorld sdl(Window(true));
    sdl.Load("Pieces");
    Settle(sdl);
    // If the backend did not take up the option, every comparison below would set one whole frame
    // against another and prove nothing.
    ASSERT_TRUE(sdl.backend().RedrawsOnlyChanges());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up: each case starts from the picture the one before it left, all in the
    // same world.
    for (const auto& c : std::vector<Case>{
             {"moved a part of a pixel",
              [] {
                  // From (-100.3, 50.6) this is 2.75 units in x and 6.5 in y. The old and new
                  // places of the 60-wide dot overlap, and both have to be repainted.
                  Find("Dot").transform().SetLocalPosition({-97.55f, 44.1f, 0});
              }},
             {"recoloured", [] { Find("Card").GetComponent<engine::Image>()->color = engine::Color::Hex(0x804080); }},
             {"turned",
              [] {
                  // Turning makes the card reach beyond its old box: half of 120 x 80 is 60 x 40,
                  // and at 17 degrees the half extents become about 69 x 56. Repainting the
                  // upright box alone would cut off the corners.
                  Find("Card").transform().SetLocalEulerAngles({0, 0, 17});
              }},
             {"appeared",
              [] {
                  auto* g = engine::GameObject::CreateUI("New", &Find("Canvas").transform());
                  g->rectTransform()->SetSizeDelta({40, 40});
                  g->transform().SetLocalPosition({10.5f, 300, 0});
                  auto* image = g->AddComponent<engine::Image>();
                  image->shape = engine::ImageShape::Diamond;
              }},
             {"moved under another", [] { Find("Ring").transform().SetAsLastSibling(); }},
             {"confetti: many small changes apart",
              [] {
                  // x runs from -330 to about 330 in steps of 28.7, and y cycles through seven
                  // rows from 600 down to 316.2. The specks are 14 wide, so no two of them touch.
                  for (int i = 0; i < 24; ++i) {
                      auto* g = engine::GameObject::CreateUI("Speck", &Find("Canvas").transform());
                      g->rectTransform()->SetSizeDelta({14, 14});
                      g->transform().SetLocalPosition(
                          {-330.f + 28.7f * static_cast<float>(i), 600.f - 47.3f * static_cast<float>(i % 7), 0});
                      g->AddComponent<engine::Image>()->shape = engine::ImageShape::Circle;
                  }
              }},
             {"a text changed", [] { Find("Label").GetComponent<engine::Text>()->text = "Moves 12"; }},
             {"removed", [] { Find("Dot").SetActive(false); }},
         }) {
        SCOPED_TRACE(c.what);
        c.change();
        sdl.Step();
        ASSERT_TRUE(sdl.backend().DrewChange());
        EXPECT_GT(sdl.backend().DrawnPixels(), 0);
        EXPECT_LT(sdl.backend().DrawnPixels(), Whole(sdl) / 4) << "only what changed";
        const auto partial = WindowPixels(sdl);
        // Nothing in the scene changes between the two readings, so the forced frame shows what
        // the partial one should have produced.
        sdl.backend().RequestRedraw();
        sdl.Step();
        // Checks that the reference really is a whole frame; otherwise two partial frames would be
        // compared.
        ASSERT_EQ(sdl.backend().DrawnPixels(), Whole(sdl));
        const auto whole = WindowPixels(sdl);
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != partial[i] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "bytes that differ from the whole frame";
    }
}

// A large still shape is drawn as triangles until it gets a stamp; the
// frame it gets one, painted in part, must not leave the two side by side.
TEST_F(PartialRedrawTest, ALargeShapeStampedInAPartialFrameIsTheWholeFramesPixelForPixel) {
    SdlWorld sdl(Window(true));
    sdl.Load("Pieces");
    Settle(sdl);
    auto* halo = engine::GameObject::CreateUI("Halo", &Find("Canvas").transform());
    halo->rectTransform()->SetSizeDelta({420, 420});
    halo->transform().SetLocalPosition({0.3f, 200.2f, 0});
    auto* image = halo->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::Circle;
    // Half see-through, so a spot painted over its old self, or covered twice, comes out in a
    // different colour instead of being hidden.
    image->color = engine::Color::Hex(0xf4c430).WithAlpha(0.5f);
    sdl.Step();  // it appears
    // The halo has a radius of 210 around (0.3, 200.2). The three places lie about 210, 219 and
    // 200 from that centre, and the dot's radius is 30, so each time it straddles the rim, where
    // triangles and a stamp would differ.
    for (engine::Vector2 at : {engine::Vector2{0, -10}, engine::Vector2{150, 40}, engine::Vector2{-190, 260}}) {
        SCOPED_TRACE(at.x);
        Find("Dot").transform().SetLocalPosition({at.x, at.y, 0});  // over the halo's edge
        sdl.Step();
        ASSERT_TRUE(sdl.backend().DrewChange());
        const auto partial = WindowPixels(sdl);
        sdl.backend().RequestRedraw();
        sdl.Step();
        const auto whole = WindowPixels(sdl);
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != partial[i] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "bytes that differ from the whole frame";
    }
}

// The background's colour is the only thing that changed: it is drawn.
TEST_F(PartialRedrawTest, ANewBackgroundColourAloneIsDrawn) {
    for (bool onlyChanges : {true, false}) {
        SCOPED_TRACE(onlyChanges ? "painting what changed" : "whole frames");
        SdlWorld sdl(Window(onlyChanges));
        sdl.Load("Pieces");
        Settle(sdl);
        engine::Camera::Main()->backgroundColor = engine::Color::Hex(0x80f040);
        // Taken after the colour is set but before the step, so the one frame counted is the one
        // that has to notice the new colour.
        const auto before = sdl.backend().DrawnFrames();
        sdl.Step();
        EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1);
        EXPECT_TRUE(sdl.backend().DrewChange());
        const auto px = WindowPixels(sdl);
        // Bytes 20 to 22 are the red, green and blue of the sixth pixel in the top row, at four
        // bytes a pixel.
        EXPECT_TRUE(sdltest::Near({px[0 + 4 * 5], px[1 + 4 * 5], px[2 + 4 * 5]}, sdltest::Hex(0x80f040)))
            << "a corner of the screen shows the new colour";
    }
}

// A renderer whose back buffer is undefined after a present (a GPU's) gets
// whole frames: every changed pixel is drawn.
TEST_F(PartialRedrawTest, ARendererThatDoesNotKeepItsPictureGetsWholeFrames) {
    EXPECT_TRUE(engine::SdlBackend::KeepsPictureBetweenPresents("software"));
    // An empty renderer name is treated like a GPU's: unless the picture is known to be kept,
    // whole frames are drawn.
    for (const char* gpu : {"opengl", "opengles2", "direct3d11", "metal", ""})
        EXPECT_FALSE(engine::SdlBackend::KeepsPictureBetweenPresents(gpu)) << gpu;
    SdlWorld sdl(Window(false));
    sdl.Load("Pieces");
    Settle(sdl);
    EXPECT_FALSE(sdl.backend().RedrawsOnlyChanges());
    // Each move shifts a 60-wide dot by about 10 units, a small part of the window, yet the pixels
    // drawn must equal the whole output.
    for (float x : {-90.f, -80.f, -70.f}) {
        Find("Dot").transform().SetLocalPosition({x, 50, 0});
        sdl.Step();
        EXPECT_TRUE(sdl.backend().DrewChange());
        EXPECT_EQ(sdl.backend().DrawnPixels(), Whole(sdl));
    }
}

}  // namespace
