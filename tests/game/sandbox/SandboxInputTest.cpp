/*
 * Hand-made SDL events are pushed onto the SDL queue, the loaded Sandbox scene is stepped so that
 * it takes them in, and the tests then look at what the scene's objects, the input translator or
 * the quit flags report. An event has no effect before the next sdl.Step(), so the steps between a
 * press and its release are part of what a test sets up. The mouse and finger helpers both take
 * window pixels, so the same constants aim either kind of pointer at a target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/sandbox/SandboxControls.h"
#include "game/sandbox/SandboxSquare.h"
#include "tests/game/scenes/GameSdlWorld.h"

using namespace sdltest;

namespace {

// The offscreen window is 720 x 1280: window pixels are logical pixels.
constexpr int kButtonX = 360, kButtonY = 520;
// A point on the square and off the button: the two-finger and lost-focus tests need the two
// points to hit different targets.
constexpr int kSquareX = 540, kSquareY = 320;

// SDL_Event is a union, so only the member that fits the type is filled: motion for a move, button
// for a press or a release. The default `which` of 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks a copy made from a touch.
void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL_PushEvent returns 1 for a queued event, 0 for one that a filter dropped and a negative
    // number on an error. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// SDL gives finger positions as fractions of the window, so the pixels are divided by its size:
// (360, 520) becomes (0.5, 0.40625). A press and its release must carry the same touch and finger
// ids to count as one pointer.
void PushFinger(Uint32 type, int x, int y, SDL_TouchID touch = 7, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = static_cast<float>(x) / 720.f;
    e.tfinger.y = static_cast<float>(y) / 1280.f;
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl.Load("Sandbox");
        sdl.Step(2);
        controls = engine::GameObject::FindObjectOfType<SandboxControls>();
        square = engine::GameObject::FindObjectOfType<SandboxSquare>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(controls && square);
    }
    std::string Label() const { return engine::GameObject::Find("ClickLabel")->GetComponent<engine::Text>()->text; }

    GameSdlWorld sdl;
    SandboxControls* controls = nullptr;
    SandboxSquare* square = nullptr;
};

TEST_F(SdlInputTest, AMouseClickReachesTheButtonOnce) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    sdl.Step();
    // The release gets a step of its own, so the press is held across a frame; the toggle test
    // covers both within one step.
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1);
    EXPECT_EQ(Label(), "Pressed 1 time");
}

TEST_F(SdlInputTest, ATouchAndTheMouseEventsSdlMakesFromItAreOneClick) {
    // What a touch screen sends: the finger, and a mouse copy marked as made from touch.
    PushFinger(SDL_FINGERDOWN, kButtonX, kButtonY);
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY, SDL_TOUCH_MOUSEID);
    sdl.Step();
    PushFinger(SDL_FINGERUP, kButtonX, kButtonY);
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY, SDL_TOUCH_MOUSEID);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1);
}

TEST_F(SdlInputTest, AMouseClickAndTheTouchEventsSdlMakesFromItAreOneClick) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    // SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse, the reverse of the test above.
    // Counting both would give two clicks.
    PushFinger(SDL_FINGERDOWN, kButtonX, kButtonY, SDL_MOUSE_TOUCHID, 0);
    sdl.Step();
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
    PushFinger(SDL_FINGERUP, kButtonX, kButtonY, SDL_MOUSE_TOUCHID, 0);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1);
}

TEST_F(SdlInputTest, APressThatLeavesTheButtonDoesNotClickIt) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    sdl.Step();
    // The pointer moves 380 pixels down, from 520 to 900, before the release, so the release lands
    // off the button that took the press.
    PushMouse(SDL_MOUSEMOTION, kButtonX, 900);
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, 900);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 0);
}

TEST_F(SdlInputTest, LosingFocusWithTheButtonHeldCancelsThePressAndTheNextClickCounts) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    // A mouse and a finger are held on different targets, so the loss of focus has to cancel both
    // kinds of pointer.
    PushFinger(SDL_FINGERDOWN, kSquareX, kSquareY, 7, 11);
    sdl.Step();
    SDL_Event focus{};
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
    sdl.Step();  // the releases happen elsewhere and never reach the window
    EXPECT_EQ(controls->Clicks(), 0);
    EXPECT_EQ(square->Taps(), 0);
    // A pointer still counted as held here would have no release coming to clear it.
    EXPECT_EQ(sdl.backend().InputTranslator().HeldPointers(), 0);
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    sdl.Step();
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1) << "the next click is not eaten";
}

TEST_F(SdlInputTest, TwoFingersOnTwoTargetsAreTwoPointers) {
    // One finger taps the square while another presses the button.
    PushFinger(SDL_FINGERDOWN, kSquareX, kSquareY, 7, 11);
    // Both fingers share touch device 7, so only the finger ids 11 and 12 tell them apart.
    PushFinger(SDL_FINGERDOWN, kButtonX, kButtonY, 7, 12);
    sdl.Step();
    PushFinger(SDL_FINGERUP, kSquareX, kSquareY, 7, 11);
    PushFinger(SDL_FINGERUP, kButtonX, kButtonY, 7, 12);
    sdl.Step();
    EXPECT_EQ(square->Taps(), 1);
    EXPECT_EQ(controls->Clicks(), 1);
    EXPECT_EQ(sdl.backend().InputTranslator().HeldPointers(), 0);
}

TEST_F(SdlInputTest, ATapTurnsTheSquareAQuarterWithATween) {
    PushFinger(SDL_FINGERDOWN, kSquareX, kSquareY);
    sdl.Step();
    PushFinger(SDL_FINGERUP, kSquareX, kSquareY);
    sdl.Step();
    ASSERT_EQ(square->Taps(), 1);
    // The tap is heard.
    auto starts = engine::AudioSystem::Get().Headless()->Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "Audio/Sandbox/Blip");
    sdl.Step(3);
    // The turn runs downwards from 0, which reads as 360, to 270. Three steps in, the angle must
    // lie strictly between them, which a jump straight to the end would fail.
    float midway = square->transform().EulerAngles().z;
    EXPECT_GT(midway, 270.f);
    EXPECT_LT(midway, 360.f);
    // The turn's length in seconds becomes steps at 60 a second, with two to spare for rounding.
    sdl.Step(static_cast<int>(SandboxSquare::kTurnSeconds * 60) + 2);
    EXPECT_NEAR(square->transform().EulerAngles().z, 270.f, 0.01f);
}

TEST_F(SdlInputTest, TheToggleSwitchesTheSoundOff) {
    // The toggle's box is at (200, 680).
    PushMouse(SDL_MOUSEBUTTONDOWN, 200, 680);
    PushMouse(SDL_MOUSEBUTTONUP, 200, 680);
    sdl.Step();
    EXPECT_EQ(engine::GameObject::Find("SoundLabel")->GetComponent<engine::Text>()->text, "Sound off");
    EXPECT_TRUE(square->gameObject().GetComponent<engine::AudioSource>()->mute());
}

TEST_F(SdlInputTest, ClicksInALetterboxedWindowLandWhereTheButtonIsShown) {
    // As if the window were 450 x 800 points: the button shows at (225, 325).
    sdl.backend().InputTranslator().SetGeometry(450, 800, 450, 800, engine::Letterbox::Fit(450, 800));
    PushMouse(SDL_MOUSEBUTTONDOWN, 225, 325);
    PushMouse(SDL_MOUSEBUTTONUP, 225, 325);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1);
    // (360, 520) of that window is below the button.
    PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
    sdl.Step();
    EXPECT_EQ(controls->Clicks(), 1);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndTheSandboxQuitsOnItsRelease) {
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    sdl.Step();
    // The press alone must not quit; only the release does.
    EXPECT_FALSE(engine::Platform::QuitRequested());
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    sdl.Step();
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

TEST_F(SdlInputTest, TheAndroidBackKeyIsTheBackKeyAndOtherKeysAreNot) {
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYUP, SDLK_a);
    sdl.Step();
    EXPECT_FALSE(engine::Platform::QuitRequested());
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    sdl.Step();
    PushKey(SDL_KEYUP, SDLK_AC_BACK);
    sdl.Step();
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

TEST_F(SdlInputTest, ClosingTheWindowAsksTheGameToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    sdl.Step();
    EXPECT_TRUE(sdl.backend().CloseRequested());
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

}  // namespace
