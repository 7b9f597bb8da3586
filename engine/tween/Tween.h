#pragma once
// Tweens: an object's position, rotation or an image's alpha driven towards
// a target over a duration of game time.
//
//   engine::tween::Move(holder.transform(), target, 0.3f).OnComplete(*this, [this] { Done(); });
//
// - Advancing happens in the frame's Tween phase. A tween made earlier in
//   that frame (by a start, input, an update or a routine) takes its first
//   step in it, so a tap's turn shows in the frame that read the tap; one
//   made later in a frame starts in the next. A first step never ends a
//   tween (a tween shorter than the frame waits for the next), so its
//   completion always arrives in a later frame than its start.
// - The last step puts the target exactly (no rounding left over), then the
//   completion runs once, through the engine's guard.
// - Kill() stops a tween where it is; it never completes.
// - A tween whose target (or owner) has been destroyed dies silently, also
//   when its own last step destroyed it.
// - A completion is bound to an owner (OnComplete(owner, fn)) and skipped
//   once that owner is gone; pass the component whose `this` it captures.
// - RotateTo turns each Euler angle by the shortest way: the delta from the
//   current world angle is wrapped into (-180, 180]. A turn of exactly 180
//   degrees therefore goes the positive way (counter-clockwise about z).
// - Default easing: out-quad.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class Transform;

// Shared state of one running tween (the runner and handles hold it).
struct TweenState {
    Ref<Component> target;  // dies with it
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    std::uint64_t createdFrame = 0;
    bool movesInItsFrame = false;  // made before its frame's tween phase
    bool killed = false;
    bool finished = false;
    std::function<void(float eased)> apply;  // eased progress 0..1
    std::function<void()> finish;            // puts the exact end value
    std::function<void()> onComplete;
    std::weak_ptr<const Object> completionOwner;
};

// A handle to a tween; copies refer to the same tween. An empty handle
// ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    // Replaces the completion callback; it runs only while owner (an engine
    // object) lives. There is no unbound form: a completion that captured a
    // component must never run after that component is gone.
    Tween& OnComplete(const Object& owner, std::function<void()> fn);
    Tween& SetEase(Ease e);
    // Stops the tween where it is, without its completion.
    void Kill();
    // Running: not yet finished, killed, or orphaned.
    bool IsActive() const;

private:
    std::shared_ptr<TweenState> state_;
};

namespace tween {

// Moves the world position to `to`.
Tween Move(Transform& target, Vector3 to, float seconds);
// Moves the local position to `to`.
Tween MoveLocal(Transform& target, Vector3 to, float seconds);
// Turns the world Euler angles to `eulerTo` by the shortest way.
Tween RotateTo(Transform& target, Vector3 eulerTo, float seconds);
// Drives a float of the target component (its member) to `to`.
Tween Float(Component& target, float& value, float to, float seconds);
// Fades the graphic's colour alpha to `alpha` (an Image, a Text: any
// component with a colour; a template so that tweens need not know the UI).
template <class G>
Tween Fade(G& target, float alpha, float seconds) {
    return Float(target, target.color.a, alpha, seconds);
}
// Calls apply(eased progress 0..1) every step; lives as long as owner.
Tween Value(Component& owner, float seconds, std::function<void(float)> apply);
// Kills every tween on that target (or owner).
void KillAll(const Component& target);
// Number of running tweens of the current world.
int ActiveCount();

}  // namespace tween
}  // namespace engine
