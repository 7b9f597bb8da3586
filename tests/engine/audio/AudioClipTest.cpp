// A clip made in memory: a WAV image a file reader takes as the same clip,
// and the recording mixer notes that it played from memory.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

TEST(AudioClipInMemory, IsAWavImageThatReadsBackAsTheSameClip) {
    engine::testing::Harness h;
    struct Case {
        int rate, channels;
        size_t samples;
    };
    // Three shapes of clip: mono, stereo, and one with no samples, which must still give a length
    // of 0 and an image that loads.
    for (Case c : {Case{22050, 1, 22050 * 3}, Case{44100, 2, 44100 * 2}, Case{8000, 1, 0}}) {
        SCOPED_TRACE(c.rate);
        std::vector<std::int16_t> samples(c.samples);
        // The stride makes neighbouring samples differ and soon wraps into negative values. Sample
        // 1 is 7919, 0x1eef, so the byte checks below expect 0xef and then 0x1e.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 7919);
        auto clip = engine::AudioClip::FromPcm16("made", samples, c.rate, c.channels);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->InMemory());
        EXPECT_TRUE(clip->File().empty());
        // Length counts frames, not samples: 88200 stereo samples are 44100 frames, 1 second at
        // 44100 Hz.
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.samples / c.channels) / c.rate);
        ASSERT_EQ(clip->PcmSize(), c.samples * 2);
        if (c.samples) {
            EXPECT_EQ(clip->PcmBytes()[2], static_cast<unsigned char>(samples[1] & 0xff)) << "little-endian";
            EXPECT_EQ(clip->PcmBytes()[3], static_cast<unsigned char>((samples[1] >> 8) & 0xff));
        }
        auto file = h.DataDir() / "made.wav";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(clip->Wav().data()), static_cast<std::streamsize>(clip->Wav().size()));
        auto read = engine::AudioClip::LoadFromFile(file, "made");
        ASSERT_TRUE(read);
        EXPECT_FLOAT_EQ(read->Length(), clip->Length());
        EXPECT_EQ(read->Frequency(), c.rate);
        EXPECT_EQ(read->Channels(), c.channels);
    }
    // A rate or channel count of zero yields no clip; the length formula above would divide by it.
    EXPECT_EQ(engine::AudioClip::FromPcm16("bad", {1, 2}, 0, 1), nullptr);
    EXPECT_EQ(engine::AudioClip::FromPcm16("bad", {1, 2}, 22050, 0), nullptr);
    EXPECT_FALSE(engine::AudioClip::Make("file-less", 1)->InMemory());
}

TEST(AudioClipInMemory, TheRecordingMixerNotesAPlayFromMemory) {
    engine::testing::Harness h;
    auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    // A thousand samples of two bytes each make the 2000 bytes expected below.
    source->SetClip(engine::AudioClip::FromPcm16("made", std::vector<std::int16_t>(1000), 22050, 1));
    source->Play();
    // A clip from Make has a length but no samples, so its start reports 0 bytes.
    source->PlayOneShot(engine::AudioClip::Make("file", 1));
    auto starts = engine::AudioSystem::Get().Headless()->Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].inMemory);
    EXPECT_EQ(starts[0].pcmBytes, 2000u);
    EXPECT_FALSE(starts[1].inMemory);
    EXPECT_EQ(starts[1].pcmBytes, 0u);
}

}  // namespace
