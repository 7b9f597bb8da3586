// The shipped sounds as quadrelle-sounds makes them: up to date, effects at
// one loudness and the music (made by the game) behind them; the tool writes
// the music for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/music/WorldMusic.h"

namespace fs = std::filesystem;

namespace {

// LoudestWindowRms counts its window in samples at this rate, so a change here changes how long a
// stretch of sound it measures.
constexpr int kRate = 22050;
// The root of every path in Effects, and the base the last test strips off to find the same file
// among those the tool has just made.
const fs::path kResources = QUADRELLE_RESOURCE_DIR;

// A clip with no samples means the file could not be read as 16-bit PCM. The samples run from -1
// to just under 1, in the order of the file, with channels interleaved.
struct Clip {
    int rate = 0, channels = 0, bits = 0;
    std::vector<float> samples;
};

// A PCM WAV as the tool writes it (fmt and data chunks, other chunks skipped).
Clip ReadWav(const fs::path& file) {
    // A file that cannot be opened gives no bytes, and the header check below then returns an
    // empty clip.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Clip c;
    // Little-endian, taken from the highest byte down: 22 56 00 00 becomes 0x5622, which is 22050.
    // The cast to unsigned char keeps a byte above 0x7F from spreading its sign over the rest.
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        return c;
    // Each chunk is a four-letter id, a size and a body; the loop needs those eight header bytes
    // to be present before it reads them.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4), body = at + 8;
        // A chunk that claims more bytes than the file holds ends the walk, and what was read
        // before it is kept.
        if (body + size > bytes.size()) break;
        if (id == "fmt ") {
            c.channels = u16(body + 2);
            c.rate = static_cast<int>(u32(body + 4));
            // The sample width must be known by now, so fmt has to come before data; any width but
            // 16 leaves the clip empty.
            c.bits = u16(body + 14);
        } else if (id == "data" && c.bits == 16) {
            // The cast to int16 brings the sign back: 0xC000 is -16384, which becomes -0.5. An odd
            // last byte is ignored.
            for (size_t i = 0; i + 1 < size; i += 2)
                c.samples.push_back(static_cast<std::int16_t>(u16(body + i)) / 32768.f);
        }
        // RIFF pads a chunk to an even length without counting the pad in its size, so a body of 5
        // bytes is stepped over as 6.
        at = body + size + (size & 1);
    }
    return c;
}

// Slides a window over the clip, keeping a running sum of squares, so the cost does not grow with
// the window's length. A short effect is judged by its loudest moment, not thinned out by its
// silent tail.
double LoudestWindowRms(const std::vector<float>& x) {
    // 22050 / 20 is 1102 samples, about 50 ms.
    const size_t w = kRate / 20;
    double sum = 0, best = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        // From sample 1102 on, the one that leaves the window is taken off, so the sum covers
        // exactly w samples.
        if (i >= w) sum -= static_cast<double>(x[i - w]) * x[i - w];
        best = std::max(best, sum);
    }
    // The divisor is the full window even for a shorter clip, which therefore counts as if silence
    // filled the rest.
    return std::sqrt(best / static_cast<double>(w));
}

// Indices wrap at the end of x, so a stretch may run past the end and on from the start. It needs
// a non-empty x and a count above zero.
double Rms(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(x[(from + i) % x.size()]) * x[(from + i) % x.size()];
    return std::sqrt(sum / static_cast<double>(count));
}

// For amplitudes, not powers: a ratio of 2 is about 6 dB and a ratio of 0.1 is -20 dB.
double Db(double ratio) { return 20 * std::log10(ratio); }

std::vector<fs::path> Effects() {
    std::vector<fs::path> files;
    for (int i = 0; i <= 10; ++i) files.push_back(kResources / "Audio/Sfx" / ("sfx_" + std::to_string(i) + ".wav"));
    files.push_back(kResources / "Audio/Select/Locked.wav");
    files.push_back(kResources / "Audio/Select/WorldOpen.wav");
    return files;
}

TEST(ShippedSounds, EveryEffectIsThereAndNoMusicFile) {
    for (auto& f : Effects()) EXPECT_TRUE(fs::exists(f)) << f;
    // The game makes its music; a file would take the place of the made track.
    EXPECT_FALSE(fs::exists(kResources / "Cenario/Musicas"));
}

TEST(ShippedSounds, EffectsShareOneLoudnessAndTheMusicStaysBehindThem) {
    std::vector<double> effects;
    for (const auto& file : Effects()) {
        Clip c = ReadWav(file);
        ASSERT_FALSE(c.samples.empty()) << file;
        double peak = 0;
        for (float s : c.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
        EXPECT_LT(peak, 0.99) << file << " clips";
        effects.push_back(LoudestWindowRms(c.samples));
    }
    // Sorted as a copy, because effects must stay in the order of Effects() for the message below
    // to name the right file.
    std::vector<double> sorted = effects;
    std::sort(sorted.begin(), sorted.end());
    // With thirteen effects this is sorted[6]. One very loud or very quiet effect hardly moves a
    // median, so it shows up against the others instead of shifting the reference.
    double median = sorted[sorted.size() / 2];
    auto files = Effects();
    // Two decibels either way allows ratios from about 0.79 to 1.26 of the median.
    for (size_t i = 0; i < effects.size(); ++i)
        EXPECT_LT(std::fabs(Db(effects[i] / median)), 2.0) << files[i] << " stands out from the others";
    // Takes tracks 1, 4, 7 and so on. The whole track's level must lie between a tenth (-20 dB)
    // and about half (-6 dB) of the median effect's loudest window.
    for (int n = 1; n <= music::TrackCount(); n += 3) {
        std::vector<float> x = music::Render(n);
        double rms = Rms(x, 0, x.size());
        EXPECT_LT(Db(rms / median), -6) << "track " << n << " is as loud as the effects";
        EXPECT_GT(Db(rms / median), -20) << "track " << n << " is hardly heard";
    }
}

TEST(ShippedSounds, TheShippedFilesAreWhatTheToolMakesNow) {
    const char* bin = std::getenv("QUADRELLE_BIN_DIR");
    // Without the tool there is nothing to compare, so the test is skipped and not failed.
    if (!bin || !fs::exists(fs::path(bin) / "quadrelle-sounds")) GTEST_SKIP() << "quadrelle-sounds is not built here";
    engine::testing::Harness h;
    fs::path out = h.DataDir() / "made";
    std::string cmd = (fs::path(bin) / "quadrelle-sounds").string() + " --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // And the music, for listening, where it is asked for.
    fs::path listen = h.DataDir() / "music";
    cmd = (fs::path(bin) / "quadrelle-sounds").string() + " --music " + listen.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Clip first = ReadWav(listen / "Musica1.wav");
    EXPECT_EQ(first.samples.size(), music::Render(1).size());
    EXPECT_FALSE(fs::exists(out / "Cenario/Musicas")) << "the music is not written among the resources";
    for (const auto& shipped : Effects()) {
        // The tool lays out its folder like the resources, so Audio/Sfx/sfx_0.wav is looked for
        // under out by the same relative path.
        fs::path made = out / fs::relative(shipped, kResources);
        ASSERT_TRUE(fs::exists(made)) << made << ": the tool no longer makes it";
        Clip a = ReadWav(shipped), b = ReadWav(made);
        // Must stop the test on a mismatch, since the loop below indexes both clips with the
        // length of the first.
        ASSERT_EQ(a.samples.size(), b.samples.size()) << shipped << ": run quadrelle-sounds";
        float worst = 0;
        for (size_t i = 0; i < a.samples.size(); ++i) worst = std::max(worst, std::fabs(a.samples[i] - b.samples[i]));
        // A few steps of 16 bits for another maths library; more is a change.
        EXPECT_LE(worst, 4.f / 32768) << shipped << ": run quadrelle-sounds";
    }
}

}  // namespace
