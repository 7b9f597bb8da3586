// The music the game makes: long enough not to tire, in sections that
// differ, as loud as it always was, running on at the loop, and the same in
// every run (pinned here, so a change to a track is noticed and meant).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/audio/Synth.h"
#include "game/music/WorldMusic.h"

namespace {

constexpr int kRate = engine::synth::kRate;

// Each track made once for the whole file.
const std::vector<std::int16_t>& Track(int n) {
    static std::map<int, std::vector<std::int16_t>> made;
    auto it = made.find(n);
    if (it == made.end()) it = made.emplace(n, engine::synth::ToPcm16(music::Render(n))).first;
    return it->second;
}

std::uint64_t Fnv(const void* data, size_t bytes, std::uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::uint64_t ScoreHash(const music::Score& s) {
    std::uint64_t h = Fnv(&s.bars, sizeof s.bars);
    for (const auto& n : s.notes) {
        const int fields[] = {n.at, n.length, n.midi, static_cast<int>(n.voice), n.level};
        h = Fnv(fields, sizeof fields, h);
    }
    return h;
}

double Rms(const std::vector<std::int16_t>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        double v = x[(from + i) % x.size()] / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

double Db(double ratio) { return 20 * std::log10(ratio); }

class EveryTrack : public ::testing::TestWithParam<int> {};

TEST_P(EveryTrack, RunsAtLeastNinetySecondsInPhrasesOfEightBars) {
    const music::Score s = music::MakeScore(GetParam());
    const auto& x = Track(GetParam());
    EXPECT_GE(x.size(), static_cast<size_t>(90 * kRate));
    EXPECT_EQ(s.bars, 8 * s.phrases);
    EXPECT_EQ(s.sections.size(), static_cast<size_t>(s.phrases));
    EXPECT_NEAR(static_cast<double>(x.size()) / kRate, s.bars * 240.0 / s.bpm, 1.0 / kRate);
}

TEST_P(EveryTrack, IsAsLoudAsTheMusicAlwaysWasAndNeverClips) {
    const auto& x = Track(GetParam());
    EXPECT_NEAR(Db(Rms(x, 0, x.size())), -23.7, 0.5);
    int peak = 0;
    for (auto v : x) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32767 * 0.99) << "a sample at full scale";
}

TEST_P(EveryTrack, RunsOnAtTheLoopWithoutAClick) {
    const auto& x = Track(GetParam());
    const music::Score s = music::MakeScore(GetParam());
    // The step from the last sample to the first is no larger than the
    // steps inside the track.
    int largest = 0;
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::abs(x[i] - x[i - 1]));
    EXPECT_LE(std::abs(x.front() - x.back()), largest);
    // And the sound goes on through it: the level changes at the seam as it
    // does at the bar lines inside (a tail cut off or a gap would not).
    const size_t bar = x.size() / static_cast<size_t>(s.bars), w = kRate / 50;
    auto change = [&](size_t at) { return Db((Rms(x, at, w) + 1e-4) / (Rms(x, at + x.size() - w, w) + 1e-4)); };
    double low = 1e9, high = -1e9;
    for (size_t k = 1; k < static_cast<size_t>(s.bars); ++k) {
        low = std::min(low, change(k * bar));
        high = std::max(high, change(k * bar));
    }
    EXPECT_GE(change(0), low - 3) << "bar lines change by " << low << " to " << high << " dB";
    EXPECT_LE(change(0), high + 3) << "bar lines change by " << low << " to " << high << " dB";
}

TEST_P(EveryTrack, NoPhraseRepeatsAnother) {
    const music::Score s = music::MakeScore(GetParam());
    const int phrase = 8 * 16;
    // What each phrase plays, placed within the phrase: the whole band, and
    // the lead alone.
    using Note = std::tuple<int, int, int, int>;
    std::vector<std::multiset<Note>> band(static_cast<size_t>(s.phrases)), lead(band.size());
    for (const auto& n : s.notes) {
        auto p = static_cast<size_t>(n.at / phrase);
        Note note{n.at % phrase, n.length, n.midi, n.voice};
        band[p].insert(note);
        if (n.voice == music::ScoreNote::Lead || n.voice == music::ScoreNote::Lead2) lead[p].insert(note);
    }
    for (size_t p = 0; p < band.size(); ++p)
        for (size_t q = p + 1; q < band.size(); ++q) {
            EXPECT_NE(band[p], band[q]) << "phrases " << p << " and " << q;
            EXPECT_NE(lead[p], lead[q]) << "the tunes of phrases " << p << " and " << q;
        }
    // Nor does the sound: no window of the old loops' lengths (16-23 s)
    // comes back sample for sample at any whole number of bars later.
    const auto& x = Track(GetParam());
    const size_t bar = x.size() / static_cast<size_t>(s.bars), window = 16 * kRate;
    for (size_t lag = bar; lag < x.size(); lag += bar) {
        size_t same = 0;
        for (size_t i = 0; i < window; ++i) same += x[i] == x[(i + lag) % x.size()];
        EXPECT_LT(same, window / 4) << "a repeat " << lag / bar << " bars on";
    }
    // At least three kinds of section.
    std::set<char> kinds;
    for (const auto& name : s.sections) kinds.insert(name[0]);
    EXPECT_GE(kinds.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Music, EveryTrack, ::testing::Range(1, music::TrackCount() + 1));

TEST(Music, EachTrackIsPinned) {
    // The score is integers only: the same in every build. The samples are
    // pinned for this build's maths library; another may differ in the last
    // bit of a few samples: the failure prints the new value.
    const std::uint64_t scores[] = {0xb165bf786943c0d6, 0x3039cdfb8ee406b6, 0x57c79de98d691491, 0x4a295a0b50d03dd8,
                                    0x517cbb849faac241, 0x8b8fd2a54bf7cfa3, 0x36206795656fdb3b};
    const std::uint64_t samples[] = {0x26514762db4de0b3, 0x2730400334364a01, 0x777efba64355cc05, 0x847fe5285e7d6392,
                                     0x6db5e63ec7a0b0e6, 0x76e9d6e811ddfad6, 0x6a219a3e2bfc4cf8};
    ASSERT_EQ(music::TrackCount(), 7);
    for (int n = 1; n <= music::TrackCount(); ++n) {
        const auto& x = Track(n);
        std::uint64_t score = ScoreHash(music::MakeScore(n)), sound = Fnv(x.data(), x.size() * 2);
        EXPECT_EQ(score, scores[n - 1]) << "track " << n << " score 0x" << std::hex << score;
        EXPECT_EQ(sound, samples[n - 1]) << "track " << n << " samples 0x" << std::hex << sound;
    }
}

TEST(Music, AnotherNumberHasNoTrack) {
    EXPECT_TRUE(music::Render(0).empty());
    EXPECT_TRUE(music::Render(music::TrackCount() + 1).empty());
    EXPECT_TRUE(music::MakeScore(-1).notes.empty());
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(music::Render(1, &cancel).empty()) << "a cancelled track stops";
}

}  // namespace
