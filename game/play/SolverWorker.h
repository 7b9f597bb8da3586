#pragma once
// Runs the level solver away from the frame: a position goes in, and the
// answer comes back through Take(), which the owner calls on the main
// thread (in its OnUpdate), so no answer is ever delivered to an owner that
// is gone. A new job replaces the one in hand: the search under way is
// called off and its answer never given. Destroying the worker calls off
// the search and waits for the thread to end.
//
// Threaded: one thread of its own, made with the first job. Inline: the
// search runs inside Take(), in the frame after the job was given, so a
// test sees the same answer in the same frame on every run.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/board/LevelSolver.h"
#include "game/board/PlacedPiece.h"

class SolverWorker {
public:
    enum class Mode { Inline, Threaded };

    // A search gives up after this long or this many positions: it then
    // knows nothing, and says so.
    static constexpr std::chrono::milliseconds kTimeBudget{3000};
    static constexpr std::size_t kMaxStates = std::size_t{1} << 22;

    struct Job {
        std::vector<PlacedPiece> pieces;
        // Only solutions of at most this many moves count; negative: any.
        int maxMoves = -1;
    };

    struct Answer {
        enum class Kind { Solved, NoSolution, GaveUp };
        std::uint64_t ticket = 0;
        Kind kind = Kind::GaveUp;
        // When solved: a fewest-moves solution.
        LevelSolver::Solution solution;
        // When it gave up: why.
        std::string trouble;
    };

    // What a job runs; the default is the level solver within the budget.
    using SolveFn = std::function<Answer(const Job&, const std::atomic<bool>& cancel)>;

    explicit SolverWorker(Mode mode = DefaultMode(), SolveFn solve = {});
    ~SolverWorker();
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    // The job's ticket; the answer of an earlier job is dropped from now on.
    std::uint64_t Submit(Job job);
    // Forgets the job in hand: its answer is never given.
    void Drop();
    // The answer to the latest job, once (main thread). Inline: searches now.
    std::optional<Answer> Take();
    // A job is in hand whose answer has not been taken.
    bool Waiting() const;
    Mode GetMode() const { return mode_; }

    // The level solver within the budget.
    static Answer Solve(const Job& job, const std::atomic<bool>& cancel);

    // How workers made without a mode run: Inline unless the game has said
    // otherwise at start-up (a window's run).
    static Mode DefaultMode();
    static void SetDefaultMode(Mode mode);

private:
    struct Pending {
        std::uint64_t ticket = 0;
        Job job;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    void Loop();
    Answer Run(const Pending& p) const;

    const Mode mode_;
    SolveFn solve_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Pending> pending_;
    // The search under way, to call it off.
    std::shared_ptr<std::atomic<bool>> running_;
    std::optional<Answer> done_;
    std::uint64_t latest_ = 0;
    bool quit_ = false;
    std::thread thread_;
};
