// The hint's search on every level of the shipped document, as the level
// asks it: the fewest moves within the moves left, from the start, from
// half-way along a fewest-moves solution, and after a first move off every
// such solution (the search that decides whether the board can still be
// solved); and from the start with one move too few, the longest search
// that ends in "no longer solvable". The goal is 200 ms for each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "bench/ShippedLevels.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/play/GameLevelManager.h"
#include "game/play/SolverWorker.h"

namespace {

enum Where { kStart, kMiddle, kOffTheWay, kOneShort };

struct Position {
    std::string label;
    SolverWorker::Job job;
};

struct ShippedLevel {
    std::string id;
    Position at[4];
};

const std::vector<ShippedLevel>& Levels() {
    static const std::vector<ShippedLevel> levels = [] {
        std::vector<ShippedLevel> out;
        for (const GameLevel& l : ShippedLevels()) {
            ShippedLevel level;
            level.id = l.ID;
            const int allowance = l.Moves + GameLevelManager::kExtraMoves;
            const auto start = BoardLayout::Pieces(*l.Grid, l.ID);
            level.at[kStart] = {l.ID + " start", {start, allowance}};
            const auto solution = LevelSolver::Solve(start);
            std::vector<Move> way = solution ? solution->sequence : std::vector<Move>{};
            const size_t half = way.size() / 2;
            const auto middle = LevelSolver::Play(start, {way.begin(), way.begin() + static_cast<long>(half)});
            level.at[kMiddle] = {l.ID + " after " + std::to_string(half) + " moves",
                                 {middle, allowance - static_cast<int>(half)}};
            // The first listed move that no fewest-moves solution begins with.
            auto off = start;
            const int fewest = solution ? solution->moves : 0;
            for (const Move& m : BoardMoves::Moves(start)) {
                auto next = BoardMoves::Apply(start, m);
                auto rest = LevelSolver::Solve(next);
                if (!rest || rest->moves != fewest - 1) {
                    off = next;
                    break;
                }
            }
            level.at[kOffTheWay] = {l.ID + " off the way", {off, allowance - 1}};
            level.at[kOneShort] = {l.ID + " one move short", {start, fewest - 1}};
            out.push_back(std::move(level));
        }
        return out;
    }();
    return levels;
}

void BM_Hint(benchmark::State& state) {
    const Position& p = Levels().at(static_cast<size_t>(state.range(0))).at[state.range(1)];
    state.SetLabel(p.label);
    std::atomic<bool> cancel{false};
    SolverWorker::Answer answer;
    for (auto _ : state) {
        answer = SolverWorker::Solve(p.job, cancel);
        benchmark::DoNotOptimize(answer);
    }
    if (answer.kind == SolverWorker::Answer::Kind::GaveUp) state.SkipWithError(answer.trouble.c_str());
    state.counters["positions"] = static_cast<double>(answer.solution.states);
    state.counters["moves"] = answer.kind == SolverWorker::Answer::Kind::Solved ? answer.solution.moves : -1;
}

void EveryPosition(benchmark::internal::Benchmark* b) {
    for (int where : {kStart, kMiddle, kOffTheWay, kOneShort})
        for (size_t i = 0; i < Levels().size(); ++i) b->Args({static_cast<int64_t>(i), where});
}

}  // namespace

BENCHMARK(BM_Hint)->Apply(EveryPosition)->Unit(benchmark::kMillisecond);
