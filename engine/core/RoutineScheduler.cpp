/*
 * Runs coroutines for components in steps tied to the world's frames. Start takes over the
 * coroutine frame and runs it at once to its first wait; that await calls back into SetWait, which
 * records the innermost handle and when it is due. ResumeDue later picks the due entries, and
 * Resume continues each one. Stopping only marks an entry finished; its frame is freed at the end
 * of a ResumeDue pass, or by Clear.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/RoutineState.h"
#include "engine/core/World.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::Clear() { routines_.clear(); }

void RoutineScheduler::SetWait(RoutineState* s, std::coroutine_handle<> leaf, RoutineWait wait, float seconds) {
    s->leaf = leaf;
    s->wait = wait;
    s->resumeAt = world_.time + seconds;
    const FramePhase phase = world_.Phase();
    const std::uint64_t frame = world_.FrameCount();
    if (wait == RoutineWait::EndOfFrame) {
        // Before this frame's end-of-frame step: this frame; else the next one.
        bool beforeEnd = phase != FramePhase::Idle && phase < FramePhase::EndOfFrame;
        // Asked in frame 7 before its end-of-frame step, this gives 7; asked during that step or
        // while idle, 8, so a loop on this wait runs once per frame.
        s->waitFrame = beforeEnd ? frame : frame + 1;
    } else {
        s->waitFrame = frame;
    }
}

// An empty routine gives 0, which is no routine's handle as ids start at 1. The owner must already
// be held by a shared_ptr, else ownerLife is expired and the first step never runs.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine r) {
    auto h = r.Release();
    if (!h) return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = ++next_;
    state->root = h;
    state->leaf = h;
    state->ownerLife = owner.weak_from_this();
    state->owner = &owner;
    state->ownerName = owner.GuardName();
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    Resume(*raw);
    return raw->id;
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.finished || s.running) return;
    if (s.ownerLife.expired() || s.owner->IsDying()) {
        s.finished = true;
        return;
    }
    // The owner stays in memory while its routine runs, whatever the step destroys.
    std::shared_ptr<Object> keep = s.ownerLife.lock();
    s.running = true;
    // Reset before resuming, because the step itself sets its next wait through SetWait.
    s.wait = RoutineWait::None;
    s.leaf.resume();
    s.running = false;
    if (!s.root.done()) return;
    s.finished = true;
    // An exception in a nested routine is rethrown in the one awaiting it, so only what nobody
    // caught reaches the root.
    if (auto e = s.root.promise().exception) {
        s.root.promise().exception = nullptr;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            ReportGuardedFailure(*s.ownerName, "routine", ex.what());
        } catch (...) {
            ReportGuardedFailure(*s.ownerName, "routine", "unknown exception");
        }
    }
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    const std::uint64_t frame = world_.FrameCount();
    const double time = world_.time;
    due_.clear();
    for (auto& s : routines_) {
        if (s->finished || s->running) continue;
        bool ready = false;
        if (endOfFrame)
            ready = s->wait == RoutineWait::EndOfFrame && s->waitFrame <= frame;
        else if (s->wait == RoutineWait::NextFrame)
            ready = s->waitFrame < frame;
        else if (s->wait == RoutineWait::Seconds)
            ready = s->waitFrame < frame && time + 1e-6 >= s->resumeAt;
        if (ready) due_.push_back(s.get());
    }
    // A step may start routines (appended, stable addresses) but none is freed here.
    for (size_t i = 0; i < due_.size(); ++i) Resume(*due_[i]);
    due_.clear();
    // An entry stopped in mid-step stays until a later pass, as its coroutine is still executing.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->running; });
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& s : routines_)
        if (s->id == h) s->finished = true;
}

void RoutineScheduler::StopOf(const Component& owner) {
    for (auto& s : routines_)
        if (s->owner == &owner) s->finished = true;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; }));
}

bool RoutineScheduler::AnyWaiting() const {
    for (auto& s : routines_)
        if (!s->finished && s->wait != RoutineWait::None) return true;
    return false;
}

}  // namespace engine
