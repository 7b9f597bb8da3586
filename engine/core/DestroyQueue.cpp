/*
 * Holds weak references until Flush hands the objects to Lifecycle, so queueing alone keeps
 * nothing alive.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void DestroyQueue::Add(Object& obj) {
    if (!obj.IsDying()) queue_.push_back(obj.weak_from_this());
}

void DestroyQueue::Flush(Lifecycle& life) {
    // Destroys asked for while flushing are done in the same pass.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // The lock keeps the object alive while it is destroyed. A second entry for the same
        // object finds it dying or gone.
        auto o = queue_[i].lock();
        if (!o || o->IsDying()) continue;
        if (auto* g = dynamic_cast<GameObject*>(o.get()))
            life.Destroy(*g);
        else if (auto* c = dynamic_cast<Component*>(o.get()))
            life.Destroy(*c);
    }
    queue_.clear();
}

}  // namespace engine
