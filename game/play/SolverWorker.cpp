/*
 * Hands one search at a time to its own thread or to the caller of Take(), and keeps only the
 * newest answer. Submit and Drop raise latest_, so a result whose ticket no longer matches is
 * thrown away when its search ends. The mutex guards the shared state, while the search itself
 * runs unlocked and learns from its cancel flag that it is no longer wanted.
 */
#include "game/play/SolverWorker.h"

#include <exception>

namespace {
std::atomic<SolverWorker::Mode> defaultMode{SolverWorker::Mode::Inline};
}  // namespace

SolverWorker::Mode SolverWorker::DefaultMode() { return defaultMode.load(); }
void SolverWorker::SetDefaultMode(Mode mode) { defaultMode.store(mode); }

SolverWorker::SolverWorker(Mode mode, SolveFn solve) : mode_(mode), solve_(std::move(solve)) {
    if (!solve_) solve_ = &SolverWorker::Solve;
}

SolverWorker::~SolverWorker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        if (running_) running_->store(true);
        pending_.reset();
    }
    wake_.notify_all();
    // Joined outside the lock, since the thread needs the mutex to see quit_ and leave its loop.
    if (thread_.joinable()) thread_.join();
}

SolverWorker::Answer SolverWorker::Solve(const Job& job, const std::atomic<bool>& cancel) {
    Answer a;
    LevelSolver::Limits limits;
    limits.maxStates = kMaxStates;
    limits.maxTime = kTimeBudget;
    limits.maxMoves = job.maxMoves;
    limits.cancel = &cancel;
    try {
        if (auto s = LevelSolver::Solve(job.pieces, limits)) {
            a.kind = Answer::Kind::Solved;
            a.solution = std::move(*s);
        } else {
            a.kind = Answer::Kind::NoSolution;
        }
    } catch (const std::exception& e) {
        // A search that throws has proved nothing, so it is kept apart from NoSolution.
        a.kind = Answer::Kind::GaveUp;
        a.trouble = e.what();
    }
    return a;
}

SolverWorker::Answer SolverWorker::Run(const Pending& p) const {
    Answer a;
    try {
        a = solve_(p.job, *p.cancel);
    } catch (const std::exception& e) {
        // A fresh Answer has the kind GaveUp, so a throwing solve function still gives an answer
        // instead of ending the program from the worker thread.
        a = {};
        a.trouble = e.what();
    } catch (...) {
        a = {};
        a.trouble = "the search failed";
    }
    a.ticket = p.ticket;
    return a;
}

std::uint64_t SolverWorker::Submit(Job job) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = ++latest_;
        if (running_) running_->store(true);
        pending_ = Pending{ticket, std::move(job), std::make_shared<std::atomic<bool>>(false)};
        done_.reset();
        if (mode_ == Mode::Threaded && !thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_all();
    return ticket;
}

void SolverWorker::Drop() {
    std::lock_guard lock(mutex_);
    ++latest_;
    if (running_) running_->store(true);
    pending_.reset();
    done_.reset();
}

bool SolverWorker::Waiting() const {
    std::lock_guard lock(mutex_);
    return pending_ || running_ || done_;
}

std::optional<SolverWorker::Answer> SolverWorker::Take() {
    if (mode_ == Mode::Inline) {
        std::optional<Pending> job;
        {
            std::lock_guard lock(mutex_);
            job.swap(pending_);
        }
        if (job) {
            Answer a = Run(*job);
            std::lock_guard lock(mutex_);
            // Checked again because the search ran without the lock, and a Submit or Drop may have
            // raised latest_ meanwhile.
            if (a.ticket == latest_) done_ = std::move(a);
        }
    }
    std::lock_guard lock(mutex_);
    if (!done_ || done_->ticket != latest_) return std::nullopt;
    std::optional<Answer> out;
    out.swap(done_);
    return out;
}

void SolverWorker::Loop() {
    for (;;) {
        Pending job;
        {
            std::unique_lock lock(mutex_);
            // The predicate is tested before sleeping, so a job submitted before the thread got
            // here is not missed.
            wake_.wait(lock, [this] { return quit_ || pending_; });
            if (quit_) return;
            job = std::move(*pending_);
            pending_.reset();
            // Set in the same locked step that empties pending_, so Waiting() never sees a gap
            // between the two, and Submit, Drop and the destructor can reach the flag.
            running_ = job.cancel;
        }
        Answer a = Run(job);
        std::lock_guard lock(mutex_);
        running_.reset();
        if (a.ticket == latest_ && !quit_) done_ = std::move(a);
    }
}
