/*
 * Plays clips through an audio source and checks what the headless mixer records: starts, stops,
 * mutes and volume changes, with their times, voices and source names. Tests step the harness to
 * let playback time pass, then compare the source's own position with the recorded events. Events
 * pile up until the mixer is cleared, so a test either counts from its beginning or clears first.
 * The last test leaves the mixer aside and reads clips from a written WAV file, from a file that
 * is no WAV, and from the resources.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;
using Kind = MixerEvent::Kind;

namespace {

// Members are built in the order declared, so the harness exists before the object and source are
// created and is destroyed after the clips. The object and source are plain pointers that the
// fixture does not delete.
class AudioSourceTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    GameObject* obj = GameObject::Create("SFX_Manager");
    AudioSource* source = obj->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> song = AudioClip::Make("Musica1", 10.f);
    std::shared_ptr<AudioClip> click = AudioClip::Make("Click", 0.25f);
};

TEST_F(AudioSourceTest, MutedSourceKeepsItsPosition) {
    source->SetClip(song);
    source->Play();
    h.StepSeconds(1.f);
    source->SetMute(true);
    h.StepSeconds(2.f);
    EXPECT_TRUE(source->IsPlaying());
    // Muting does not pause: 1 s heard and 2 s muted put the position at 3 s. The three events are
    // the start and the two mute changes, so no stop or restart is hidden among them.
    EXPECT_NEAR(source->time(), 3.f, 0.02f);
    source->SetMute(false);
    EXPECT_NEAR(source->time(), 3.f, 0.02f);
    auto& ev = h.Mixer().Events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[1].kind, Kind::Mute);
    EXPECT_TRUE(ev[1].mute);
    EXPECT_EQ(ev[2].kind, Kind::Mute);
    EXPECT_FALSE(ev[2].mute);
}

TEST_F(AudioSourceTest, SecondPlayCutsOffTheClipThatWasPlaying) {
    source->SetClip(song);
    source->Play();
    h.StepSeconds(0.5f);
    source->SetClip(click);
    source->Play();
    auto& ev = h.Mixer().Events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Start);
    EXPECT_EQ(ev[0].clip, "Musica1");
    EXPECT_EQ(ev[1].kind, Kind::Stop);
    // The stop carries the first start's voice and clip name, although the source already holds
    // the new clip by then. What is recorded belongs to the voice that was cut, not to the
    // source's current clip.
    EXPECT_EQ(ev[1].voice, ev[0].voice);
    EXPECT_EQ(ev[1].clip, "Musica1");
    EXPECT_EQ(ev[2].kind, Kind::Start);
    EXPECT_EQ(ev[2].clip, "Click");
    // Nothing steps between the cut and the new start, so both have exactly the same time.
    EXPECT_DOUBLE_EQ(ev[1].time, ev[2].time);
    EXPECT_NEAR(ev[1].time - ev[0].time, 0.5, 0.02);
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(ev[2].sourceName, "SFX_Manager");
}

TEST_F(AudioSourceTest, ClipsEndOrLoopAndOneShotsPlayBeside) {
    source->SetClip(click);
    source->Play();
    h.StepSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());  // 0.25 s clip is over
    source->Play();                     // nothing to cut off: no Stop recorded
    EXPECT_EQ(h.Mixer().Events().size(), 2u);

    source->SetClip(song);
    source->SetLoop(true);
    source->Play();
    h.StepSeconds(12.f);
    EXPECT_TRUE(source->IsPlaying());
    // A looping 10 s clip stepped for 12 s has wrapped once, to 2 s.
    EXPECT_NEAR(source->time(), 2.f, 0.05f);

    // Clearing drops the recorded events but does not stop the loop, so the one-shot is the single
    // event that follows.
    h.Mixer().Clear();
    source->PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(h.Mixer().Events().size(), 1u);
    EXPECT_TRUE(h.Mixer().Events()[0].oneShot);
    EXPECT_FLOAT_EQ(h.Mixer().Events()[0].volume, 0.5f);

    // One call ends both the looping song and the one-shot beside it; otherwise the source would
    // still report that it plays.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(h.Mixer().Events().back().kind, Kind::Stop);
    obj->AddComponent<AudioSource>()->PlayOneShot(nullptr);  // no clip: nothing
    EXPECT_EQ(h.Mixer().Starts().size(), 1u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    source->SetClip(song);
    source->Play();
    source->PlayOneShot(click);
    // A single step is far shorter than the 0.25 s click, so both voices are still alive when the
    // source is disabled and each gets its own stop.
    h.Step();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    int stops = 0;
    for (auto& e : h.Mixer().Events()) stops += e.kind == Kind::Stop;
    EXPECT_EQ(stops, 2);
}

// Writes silent 16-bit PCM; the duration is in hundredths of a second, so 150 at 22050 Hz mono
// gives 22050 * 2 * 150 / 100 = 66150 bytes. Numbers go out in the machine's own byte order, which
// matches the format on a little-endian machine.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int seconds100) {
    std::uint32_t bytes = std::uint32_t(rate) * channels * 2 * seconds100 / 100;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size field counts everything after itself: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, then 8 + 4 for the extra chunk, then the samples.
    u32(36 + 8 + 4 + bytes);
    out.write("WAVE", 4);
    out.write("LIST", 4);  // a chunk to skip
    u32(4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string zeros(bytes, '\0');
    out.write(zeros.data(), bytes);
}

// The player's music and effects volumes scale every source of the group,
// the voices playing now included, and leave the other group alone.
TEST_F(AudioSourceTest, GroupVolumesScaleWhatIsPlayingAndWhatComes) {
    auto* musicObject = GameObject::Create("GameManager");
    auto* music = musicObject->AddComponent<AudioSource>();
    music->SetGroup(AudioGroup::Music);
    music->SetClip(song);
    music->SetLoop(true);
    music->SetVolume(0.6f);
    music->Play();
    source->SetClip(click);
    source->SetVolume(0.5f);
    source->PlayOneShot(song, 0.5f);  // a long one-shot, still playing below
    auto& audio = AudioSystem::Get();
    h.Mixer().Clear();

    audio.SetGroupVolume(AudioGroup::Music, 0.5f);
    // Reading also clears, so each call returns just the starts and volume changes since the call
    // before.
    auto volumes = [&] {
        std::vector<std::pair<std::string, float>> seen;
        for (const auto& e : h.Mixer().Events())
            if (e.kind == Kind::Volume || e.kind == Kind::Start) seen.emplace_back(e.sourceName, e.volume);
        h.Mixer().Clear();
        return seen;
    };
    auto seen = volumes();
    ASSERT_EQ(seen.size(), 1u) << "only the music changes";
    EXPECT_NEAR(seen[0].second, 0.3f, 1e-6f);

    // The source was never given a group, so this also shows that Effects is the one it starts in.
    audio.SetGroupVolume(AudioGroup::Effects, 0.4f);
    seen = volumes();
    ASSERT_EQ(seen.size(), 1u) << "the effect still playing, not the music";
    // Three factors multiply: the source's 0.5, the one-shot's 0.5 and the group's 0.4, giving
    // 0.1.
    EXPECT_NEAR(seen[0].second, 0.5f * 0.5f * 0.4f, 1e-6f);

    source->Play();         // a new effect starts at the group's volume
    music->SetVolume(1.f);  // as a pause ends: the source's volume, still under the group's
    seen = volumes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].second, 0.5f * 0.4f, 1e-6f);
    EXPECT_NEAR(seen[1].second, 0.5f, 1e-6f);

    // Held to 0..1; a destroyed source is passed over.
    engine::DestroyImmediate(musicObject);
    audio.SetGroupVolume(AudioGroup::Music, 3.f);
    EXPECT_EQ(audio.GroupVolume(AudioGroup::Music), 1.f);
    audio.SetGroupVolume(AudioGroup::Effects, -1.f);
    EXPECT_EQ(audio.GroupVolume(AudioGroup::Effects), 0.f);
}

TEST_F(AudioSourceTest, WavClipsKnowTheirLength) {
    auto file = h.DataDir() / "tone.wav";
    // The extra chunk stands before the format chunk, so a reader that expects fixed offsets would
    // get the rate and length wrong.
    WriteWav(file, 22050, 1, 150);
    auto clip = AudioClip::LoadFromFile(file, "tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 1.5f, 1e-4f);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);

    std::ofstream(h.DataDir() / "junk.wav") << "not a wave file at all";
    EXPECT_EQ(AudioClip::LoadFromFile(h.DataDir() / "junk.wav", "junk"), nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "junk"));

    // The shipped effects load as resources.
    auto sfx = Resources::Load<AudioClip>("Audio/Sfx/sfx_1");
    ASSERT_TRUE(sfx);
    EXPECT_GT(sfx->Length(), 0.f);
}

}  // namespace
