#pragma once
// The running routines of a world and when each resumes.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineState.h"

namespace engine {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine r);
    void Stop(RoutineHandle h);
    void StopOf(const Component& owner);
    size_t Count() const;
    void SetWait(RoutineState* s, std::coroutine_handle<> leaf, RoutineWait wait, float seconds);
    // Resumes the routines due in this phase: after the updates, or at the end of the frame.
    void ResumeDue(bool endOfFrame);
    // A routine waits on game time or the next frame (something will move).
    bool AnyWaiting() const;
    void Clear();

private:
    void Resume(RoutineState& s);

    World& world_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<RoutineState*> due_;
    RoutineHandle next_ = 0;
};

}  // namespace engine
