// The daily puzzle's making: a year of consecutive days (2027) for a player
// who has met every kind and for one who has met only the first world's.
// The counters give the slowest day, its solver positions, and the longest
// frame's share of the work as the Daily screen spreads it
// (DailyScreen::kPositionsPerFrame positions or kFrameBudget a frame) and
// the longest single layout's search, which a frame cannot split.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/daily/DailyPuzzle.h"
#include "game/daily/DailyScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_DailyYear(benchmark::State& state) {
    const int reach = static_cast<int>(state.range(0));
    const DailyDate first = *DailyDate::Parse("2027-01-01");
    double slowestMs = 0, longestFrameMs = 0, longestStepMs = 0, slowestPositions = 0, fallbacks = 0;
    for (auto _ : state) {
        fallbacks = 0;
        for (int i = 0; i < 366; ++i) {
            const auto start = Clock::now();
            DailyPuzzle::Maker maker(first.Plus(i), reach);
            while (!maker.Done()) {
                const auto frame = Clock::now();
                for (std::size_t work = 0; work < DailyScreen::kPositionsPerFrame && !maker.Done() &&
                                           Clock::now() - frame < DailyScreen::kFrameBudget;) {
                    const auto step = Clock::now();
                    work += maker.Step();
                    longestStepMs = std::max(longestStepMs, Ms(Clock::now() - step));
                }
                longestFrameMs = std::max(longestFrameMs, Ms(Clock::now() - frame));
            }
            const double ms = Ms(Clock::now() - start);
            if (ms > slowestMs) {
                slowestMs = ms;
                slowestPositions = static_cast<double>(maker.Result().searched);
            }
            fallbacks += maker.Result().attempt >= DailyPuzzle::kSeedsPerRecipe;
            benchmark::DoNotOptimize(maker.Result().par);
        }
    }
    state.counters["slowest_day_ms"] = slowestMs;
    state.counters["slowest_day_positions"] = slowestPositions;
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["fallback_days"] = fallbacks;
}
BENCHMARK(BM_DailyYear)
    ->Arg(DailyPuzzle::kFullReach)
    ->Arg(DailyPuzzle::kFirstWorldReach)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
