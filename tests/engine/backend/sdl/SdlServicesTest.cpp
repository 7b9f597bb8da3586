// The device services of the SDL backend: language, sound, dialogs, the
// frame clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SystemLocale.h"
#include "engine/core/Resources.h"
#include "engine/dialogs/Dialogs.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

using namespace sdltest;
using engine::SystemLocale;

namespace {

// Checks the SDL backend's device services. Language choice and frame time are static functions
// tested by value alone. The mixer tests start voices by id on SDL's dummy audio driver and follow
// them through the count of busy channels, while a separate test opens the mixer on ALSA with
// stderr captured. The mixer and platform tests need an SdlWorld first, as it brings up SDL and
// the backend that the engine's Platform calls reach.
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

TEST(SdlAppTest, FrameTimeIsTheMeasureCapped) {
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(0.016, 0.1f), 0.016f);
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(2.5, 0.1f), 0.1f);  // a stall does not leap the clock
    // A measure that runs backwards counts as no time, so the result stays between 0 and the cap.
    EXPECT_FLOAT_EQ(engine::SdlApp::FrameTime(-0.01, 0.1f), 0.f);
}

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Open, since SDL picks its audio driver when audio starts; the dummy one needs
        // no sound hardware. A failed ASSERT here keeps the test body from running, so the tests
        // may use mixer and blip unchecked.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = engine::SdlMixer::Open();
        ASSERT_TRUE(mixer) << "the dummy audio driver should open";
        blip = engine::Resources::Load<engine::AudioClip>("Audio/Sandbox/Blip");
        ASSERT_TRUE(blip);
    }
    engine::VoiceStart Voice(engine::VoiceId id, bool loop = false, float offset = 0) {
        engine::VoiceStart v;
        v.voice = id;
        v.clip = blip;
        v.loop = loop;
        v.offset = offset;
        return v;
    }
    // Declared first so that it is destroyed last: the mixer and the clip go while SDL is still
    // up.
    SdlWorld sdl;  // resources and SDL itself
    std::unique_ptr<engine::SdlMixer> mixer;
    std::shared_ptr<const engine::AudioClip> blip;
};

TEST_F(SdlMixerTest, EveryVoiceHasAChannelUntilItStops) {
    // Looping voices do not run out by themselves, so the counts below change through Stop alone.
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
    for (engine::VoiceId v = 1; v <= 40; ++v) mixer->Start(Voice(v, true));
    EXPECT_EQ(mixer->BusyChannels(), 40);
}

TEST_F(SdlMixerTest, AStartPastTheClipsEndPlaysNothingAndAClipWithoutFileIsSkipped) {
    mixer->Start(Voice(1, false, blip->Length() + 1.f));
    EXPECT_EQ(mixer->BusyChannels(), 0);
    mixer->Start(Voice(2, false, blip->Length() / 2));
    EXPECT_EQ(mixer->BusyChannels(), 1);
    engine::VoiceStart silent = Voice(3);
    // This clip has a length but no sound behind it; the one busy channel left is voice 2's.
    silent.clip = engine::AudioClip::Make("silence", 1.f);
    mixer->Start(silent);
    EXPECT_EQ(mixer->BusyChannels(), 1);
}

TEST_F(SdlMixerTest, AClipInMemoryPlaysFromThereAndIsLetGoWhenItsVoicesEnd) {
    // In the device's format (played from its own samples) and in another (converted).
    for (auto [rate, channels] : {std::pair{22050, 1}, std::pair{44100, 2}}) {
        SCOPED_TRACE(rate);
        // Both rounds make one second of sound, 22050 samples or 44100 x 2 = 88200, so voice 2's
        // offset of 0.5 starts it halfway.
        std::vector<std::int16_t> samples(static_cast<size_t>(rate * channels), 0);
        // A sawtooth 64 samples long, from -8192 to 63 * 256 - 8192 = 7936, well within 16 bits.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 64) * 256 - 8192);
        std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::FromPcm16("made", samples, rate, channels);
        ASSERT_TRUE(clip);
        engine::VoiceStart a = Voice(1, true), b = Voice(2, false, 0.5f);
        a.clip = b.clip = clip;
        mixer->Start(a);
        mixer->Start(b);
        // Drops the test's extra references; from here a use count above 1 can come only from the
        // mixer.
        a.clip = b.clip = nullptr;
        EXPECT_EQ(mixer->BusyChannels(), 2);
        EXPECT_GT(clip.use_count(), 1) << "the mixer holds the clip while it plays it";
        mixer->Stop(1);
        mixer->Stop(2);
        EXPECT_EQ(mixer->BusyChannels(), 0);
        EXPECT_EQ(clip.use_count(), 1) << "and lets it go after";
    }
}

// Without a sound card (or with one) the sound system's own libraries print
// nothing: the mixer's one warning says it all.
TEST(SdlMixerStartTest, AMissingSoundCardPrintsNoLinesOfItsOwn) {
    SdlWorld sdl;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    std::fflush(stderr);
    // A writable array, because mkstemp puts the real name in place of the X's.
    char path[] = "/tmp/quadrelle-stderr-XXXXXX";
    const int capture = mkstemp(path);
    ASSERT_GE(capture, 0);
    // Libraries write to descriptor 2 directly, so the descriptor itself is swapped and a copy
    // kept to restore it. The flushes on either side keep earlier text out of the capture and late
    // text in it.
    const int saved = dup(2);
    dup2(capture, 2);
    auto mixer = engine::SdlMixer::Open();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Hints last for the whole process, so "alsa" would otherwise carry over to later tests.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    std::ifstream in(path);
    std::string line, alsa;
    // Keeps only lines that begin with "ALSA lib"; the mixer's own warning may appear without
    // failing the test.
    while (std::getline(in, line))
        if (line.rfind("ALSA lib", 0) == 0) alsa += line + "\n";
    close(capture);
    std::remove(path);
    EXPECT_EQ(alsa, "");
}

TEST(SdlPlatformTest, TheScreenSaverIsOffOnlyWhileTheGameAsks) {
    SdlWorld sdl;
    // SDL 2 turns the screen saver off by default when video starts, so this also shows that the
    // setup has allowed it again.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    engine::Platform::SetKeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Platform::SetKeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(SdlPlatformTest, OffscreenTheDisplayDensityFallsBackToTheEngineDefault) {
    SdlWorld sdl;
    // The backend's 0 means no known density; Platform::Dpi replaces it, so its callers get a
    // usable number.
    EXPECT_EQ(sdl.backend().Dpi(), 0.f);
    EXPECT_EQ(engine::Platform::Dpi(), engine::Platform::kDefaultDpi);
}

}  // namespace
