/*
 * Ties a component to its object and to the current world. The owner pointer decides what works:
 * object and transform access throw without it, while names fall back to a placeholder. Enabling
 * and routines go through the world when there is one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject& Component::gameObject() const {
    if (!owner_) throw MissingReference("the component's object has been freed");
    return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

const std::string& Component::Name() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string detached = "(detached)";
    return owner_ ? owner_->Name() : detached;
}

SharedName Component::GuardName() const {
    if (owner_) return owner_->GuardName();
    return Object::GuardName();
}

void Component::SetEnabled(bool on) {
    // Without a world only the flag changes; no lifecycle code runs.
    if (auto* w = World::CurrentOrNull())
        w->Life().SetEnabled(*this, on);
    else
        enabled_ = on;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning((owner_ ? owner_->Name() : std::string("(none)")) +
                     ": a routine cannot start on an inactive object");
        // No routine was made, so the caller gets 0 as its handle.
        return 0;
    }
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* w = World::CurrentOrNull()) w->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (auto* w = World::CurrentOrNull()) w->StopRoutinesOf(*this);
}

}  // namespace engine
