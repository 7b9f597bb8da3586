// The cost of the music the game makes as it runs: one whole track (score,
// synthesis, the loop's filters and echo), its score alone, and turning it
// into a clip in memory. A track is made on a worker thread while its screen
// opens; the time here is how long that screen is silent. BM_MusicMemory
// reports what the library's tracks add to the resident memory (MB): one
// track kept, two kept, and the peak while one is made.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/music/MusicLibrary.h"
#include "game/music/WorldMusic.h"

namespace {

void BM_MusicTrack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto b = music::Render(n);
        benchmark::DoNotOptimize(b.data());
        state.counters["seconds"] = static_cast<double>(b.size()) / engine::synth::kRate;
    }
}
BENCHMARK(BM_MusicTrack)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

void BM_MusicScore(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(music::MakeScore(7).notes.size());
}
BENCHMARK(BM_MusicScore)->Unit(benchmark::kMicrosecond);

void BM_MusicClipFromSamples(benchmark::State& state) {
    const auto pcm = engine::synth::ToPcm16(music::Render(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::AudioClip::FromPcm16("t", pcm, engine::synth::kRate, 1)->PcmSize());
}
BENCHMARK(BM_MusicClipFromSamples)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status, in MB.
double StatusMb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

void BM_MusicMemory(benchmark::State& state) {
    for (auto _ : state) {
        MusicLibrary library;
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
        const double base = StatusMb("VmRSS");
        library.Request(music::WorldTrack(1));
        state.counters["peak"] = StatusMb("VmHWM") - base;
        state.counters["one"] = StatusMb("VmRSS") - base;
        library.Request(music::kMenuTrack);
        state.counters["two"] = StatusMb("VmRSS") - base;
    }
}
BENCHMARK(BM_MusicMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
