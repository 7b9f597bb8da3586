// The level solver on every level of the shipped document: the time to find
// the fewest moves of one level, and the positions it searched.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedLevels.h"
#include "game/board/BoardLayout.h"
#include "game/board/LevelSolver.h"

namespace {

// Holds the solver's input ready made, so the timed loops below spend nothing on turning a grid
// into pieces.
struct ShippedLevel {
    std::string id;
    std::vector<PlacedPiece> pieces;
};

// Filled on the first call, then shared by reference. EveryLevel already calls it while the
// benchmarks register during static initialisation, so the list has to build itself on demand.
const std::vector<ShippedLevel>& Levels() {
    static const std::vector<ShippedLevel> levels = [] {
        std::vector<ShippedLevel> out;
        for (const GameLevel& l : ShippedLevels()) out.push_back({l.ID, BoardLayout::Pieces(*l.Grid, l.ID)});
        return out;
    }();
    return levels;
}

void BM_SolveLevel(benchmark::State& state) {
    const ShippedLevel& level = Levels().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(level.id);
    std::size_t positions = 0;
    int moves = 0;
    for (auto _ : state) {
        auto solution = LevelSolver::Solve(level.pieces);
        if (!solution) {
            // A level without a solution ends its run here, marked as an error, before the
            // counters are set.
            state.SkipWithError("no moves solve it");
            return;
        }
        // Overwritten rather than summed, so the counters give the figures of one solve however
        // many iterations ran.
        positions = solution->states;
        moves = solution->moves;
        benchmark::DoNotOptimize(solution);
    }
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["moves"] = moves;
}

// Registers one run per level; the argument is the index that BM_SolveLevel reads back with
// range(0).
void EveryLevel(benchmark::internal::Benchmark* b) {
    for (size_t i = 0; i < Levels().size(); ++i) b->Arg(static_cast<int64_t>(i));
}

void BM_SolveAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (auto& level : Levels()) benchmark::DoNotOptimize(LevelSolver::Solve(level.pieces));
}

}  // namespace

BENCHMARK(BM_SolveLevel)->Apply(EveryLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);
