#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::Name() const { return owner_->Name(); }

SharedName Component::GuardName() const {
    if (owner_) return owner_->GuardName();
    return Object::GuardName();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (auto* w = World::CurrentOrNull()) {
        if (on)
            w->EnableComponent(*this);
        else
            w->DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning((owner_ ? owner_->Name() : std::string("(none)")) +
                     ": a routine cannot start on an inactive object");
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
