#pragma once
// Bookkeeping of one running routine (internal to the engine).
#include <coroutine>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Object;

struct RoutineState {
    RoutineHandle id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, which waits
    std::weak_ptr<Object> ownerLife;
    const Component* owner = nullptr;
    SharedName ownerName;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    std::uint64_t waitFrame = 0;  // NextFrame/Seconds: resume in a later frame; EndOfFrame: in this frame
    bool running = false;
    bool finished = false;
    ~RoutineState() {
        if (root) root.destroy();
    }
};

}  // namespace engine
