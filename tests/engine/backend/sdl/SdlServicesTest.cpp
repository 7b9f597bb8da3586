// The device services of the SDL backend: language, sound, dialogs, the
// frame clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlDialogs.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SystemLocale.h"
#include "engine/core/Resources.h"
#include "engine/dialogs/Dialogs.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

using namespace sdltest;
using engine::SystemLocale;

namespace {

// The language decides, whatever its case or country: "PT" in capitals and an empty country both
// lead to pt-BR. An empty preference list gives en-US.
TEST(SystemLocaleTest, APortugueseDeviceIsBrazilianPortugueseAndEveryOtherEnglish) {
    struct Case {
        std::vector<SystemLocale::Entry> preferred;
        const char* expected;
    };
    const Case cases[] = {
        {{{"pt", "BR"}}, "pt-BR"},
        {{{"pt", "PT"}}, "pt-BR"},
        {{{"pt", ""}}, "pt-BR"},
        {{{"PT", "br"}}, "pt-BR"},
        {{{"en", "US"}}, "en-US"},
        {{{"en", "GB"}}, "en-US"},
        {{{"fr", "FR"}, {"pt", "BR"}}, "en-US"},  // the first preference decides
        {{}, "en-US"},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLocale::ToGameLanguage(c.preferred), c.expected);
}

// With a cap of 0.1 s, 0.016 passes unchanged and 2.5 becomes 0.1; a negative measure becomes 0,
// so the clock does not run backwards.
TEST(SdlAppTest, FrameTimeIsTheMeasureCapped) {
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(0.016, 0.1f), 0.016f);
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(2.5, 0.1f), 0.1f);  // a stall does not leap the clock
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(-0.01, 0.1f), 0.f);
}

// Opens a mixer on SDL's dummy audio driver, so that channels can be counted with no sound device.
// If the mixer or the clip is missing, the assertions in SetUp keep the test body from running.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, because SDL reads the hint when it initialises audio.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = engine::SdlMixer::Open();
        ASSERT_TRUE(mixer) << "the dummy audio driver should open";
        blip = engine::Resources::Load<engine::AudioClip>("Audio/Sandbox/Blip");
        ASSERT_TRUE(blip);
    }
    // Builds a start request for the blip; offset is in seconds, the unit of the clip's Length().
    engine::VoiceStart Voice(engine::VoiceId id, bool loop = false, float offset = 0) {
        engine::VoiceStart v;
        v.voice = id;
        v.clip = blip;
        v.loop = loop;
        v.offset = offset;
        return v;
    }
    // Declared first, so it is up before the mixer opens and is destroyed only after the clip
    // reference and the mixer are gone.
    SdlWorld sdl;  // resources and SDL itself
    std::unique_ptr<engine::SdlMixer> mixer;
    std::shared_ptr<const engine::AudioClip> blip;
};

TEST_F(SdlMixerTest, EveryVoiceHasAChannelUntilItStops) {
    // Looping voices do not run out on their own, so a drop in the count can only come from Stop.
    mixer->Start(Voice(1, true));
    mixer->Start(Voice(2, true));
    EXPECT_EQ(mixer->BusyChannels(), 2);
    // Muting and volume keep the voice (and its position) going.
    mixer->SetMute(1, true);
    mixer->SetVolume(2, 0.25f);
    EXPECT_EQ(mixer->BusyChannels(), 2);
    mixer->Stop(1);
    EXPECT_EQ(mixer->BusyChannels(), 1);
    mixer->Stop(1);   // twice is harmless
    mixer->Stop(99);  // and so is an unknown voice
    mixer->SetMute(99, true);
    EXPECT_EQ(mixer->BusyChannels(), 1);
}

TEST_F(SdlMixerTest, ManyVoicesGetMoreChannels) {
    // The voices loop, so the first is still busy when the fortieth starts; a smaller fixed set of
    // channels would show as a lower count.
    for (engine::VoiceId v = 1; v <= 40; ++v) mixer->Start(Voice(v, true));
    EXPECT_EQ(mixer->BusyChannels(), 40);
}

TEST_F(SdlMixerTest, AStartPastTheClipsEndPlaysNothingAndAClipWithoutFileIsSkipped) {
    // An offset one second past the end takes no channel, while one halfway through still has
    // sound left and does.
    mixer->Start(Voice(1, false, blip->Length() + 1.f));
    EXPECT_EQ(mixer->BusyChannels(), 0);
    mixer->Start(Voice(2, false, blip->Length() / 2));
    EXPECT_EQ(mixer->BusyChannels(), 1);
    engine::VoiceStart silent = Voice(3);
    // Make gives this clip a name and a length but no file to play, so the count stays at 1, which
    // is voice 2.
    silent.clip = engine::AudioClip::Make("silence", 1.f);
    mixer->Start(silent);
    EXPECT_EQ(mixer->BusyChannels(), 1);
}

TEST(SdlPlatformTest, TheScreenSaverIsOffOnlyWhileTheGameAsks) {
    SdlWorld sdl;
    // SDL keeps the screen saver off by default, so this first check shows that it has been
    // allowed again by the time SdlWorld is built.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    engine::Platform::SetKeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Platform::SetKeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(SdlPlatformTest, OffscreenTheDisplayDensityFallsBackToTheEngineDefault) {
    SdlWorld sdl;
    // The backend answers 0 when it has no density to give, and Platform::Dpi puts kDefaultDpi in
    // its place.
    EXPECT_EQ(sdl.backend().Dpi(), 0.f);
    EXPECT_EQ(engine::Platform::Dpi(), engine::Platform::kDefaultDpi);
}

TEST(SdlDialogsTest, ABoxClosedWithoutAButtonAnswersTheSafeWay) {
    engine::Dialog question;
    question.kind = engine::DialogKind::Question;
    question.buttons = {"Yes", "No"};
    // For a question the result is a button index, so 1 is "No"; the rate prompt below answers
    // with a RateResult value instead.
    EXPECT_EQ(engine::SdlDialogs::ClosedResult(question), 1);
    engine::Dialog message;
    message.kind = engine::DialogKind::Message;
    EXPECT_EQ(engine::SdlDialogs::ClosedResult(message), 0);
    engine::Dialog rate;
    rate.kind = engine::DialogKind::Rate;
    EXPECT_EQ(engine::SdlDialogs::ClosedResult(rate), static_cast<int>(engine::RateResult::Closed));
}

// SDL's own box on X11 does not wrap: a long line runs past the window.
TEST(SdlDialogsTest, LongMessagesAreWrappedAtSpaces) {
    // At width 9, "one two three" (13) is too long and breaks after "two", and "three four" (10)
    // breaks again. Line breaks already in the text stay, and a word longer than the width gets a
    // line to itself, uncut.
    struct Case {
        const char* text;
        size_t width;
        const char* wrapped;
    } cases[] = {
        {"Do you want to quit the game?", 40, "Do you want to quit the game?"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three four", 8, "one two\nthree\nfour"},
        {"one\ntwo three", 7, "one\ntwo\nthree"},
        {"a unbreakablewordhere b", 6, "a\nunbreakablewordhere\nb"},
        // Characters, not bytes: each of these lines is 9 code points.
        {"não está aqui já", 9, "não está\naqui já"},
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::SdlDialogs::Wrap(c.text, c.width), c.wrapped);
    }
}

TEST(SdlDialogsTest, TheAnswerArrivesAfterTheFrameThatShowedTheBox) {
    // With no display the box cannot show: it answers as closed, in the frame
    // after the one it was shown over.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SdlWorld sdl;
    engine::Dialogs::Get().InstallBackend(std::make_unique<engine::SdlDialogs>(nullptr, ""));
    // No button has index -1, so it can stand for "not answered yet".
    int answer = -1;
    sdl.Step();
    engine::Dialogs::ShowQuestion("Quit?", "Leave the game?", "Yes", "No", [&](int r) { answer = r; });
    EXPECT_EQ(answer, -1);
    // The box comes up over this step's frame, but its result is held back; the next step runs the
    // callback with 1, the "No" that ClosedResult gives for a question.
    sdl.Step();
    EXPECT_EQ(answer, -1);
    sdl.Step();
    EXPECT_EQ(answer, 1);
}

}  // namespace
