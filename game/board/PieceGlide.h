#pragma once
// The short glide of a piece's holder onto a cell (or back to where a drag
// began). A new interaction on the same piece first finishes the glide
// still running, so the holder is never left between two cells.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

class PieceGlide {
public:
    static constexpr float kSeconds = 0.1f;

    // Glides holder to target in kSeconds; onArrive (may be empty) runs on
    // arrival while owner lives.
    void Start(engine::Component& owner, engine::Transform& holder, engine::Vector3 target,
               std::function<void()> onArrive = {});
    // Puts a running glide's holder on its target at once, without its
    // arrival call.
    void Finish();
    bool Running() const { return tween_.IsActive(); }
    // Where the last glide goes (or went).
    engine::Vector3 Target() const { return target_; }

private:
    engine::Tween tween_;
    engine::Ref<engine::Transform> holder_;
    engine::Vector3 target_;
};
