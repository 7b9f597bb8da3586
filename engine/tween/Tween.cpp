/*
 * Builds tweens as shared state with two closures, one that sets an eased value and one that puts
 * the exact end, and hands them to the current world's TweenRunner. Each start value is read at
 * the call, not at the first step. The closures hold raw pointers, so the runner tests the
 * target's Ref before it calls them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Tween& Tween::OnComplete(const Object& owner, std::function<void()> fn) {
    if (state_) {
        state_->onComplete = std::move(fn);
        // Weak, so a waiting completion does not keep its owner alive; the runner locks it just
        // before the call.
        state_->completionOwner = owner.weak_from_this();
    }
    return *this;
}

Tween& Tween::SetEase(Ease e) {
    if (state_) state_->ease = e;
    return *this;
}

void Tween::Kill() {
    // Only marked: Advance may be walking the list, and erases the state at the end of its pass.
    if (state_) state_->killed = true;
}

bool Tween::IsActive() const { return state_ && !state_->killed && !state_->finished && state_->target; }

namespace tween {

namespace {
std::shared_ptr<TweenState> Make(Component& target, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->target = Ref<Component>(&target);
    // A negative or NaN length fails the comparison and becomes 0; Advance then finishes without
    // dividing by it.
    s->duration = seconds > 0 ? seconds : 0;
    return s;
}
}  // namespace

Tween Move(Transform& target, Vector3 to, float seconds) {
    auto s = Make(target, seconds);
    Vector3 from = target.Position();
    Transform* t = &target;
    s->apply = [t, from, to](float e) { t->SetPosition(Vector3::Lerp(from, to, e)); };
    s->finish = [t, to] { t->SetPosition(to); };
    return TweenRunner::Get().Add(std::move(s));
}

Tween MoveLocal(Transform& target, Vector3 to, float seconds) {
    auto s = Make(target, seconds);
    Vector3 from = target.LocalPosition();
    Transform* t = &target;
    s->apply = [t, from, to](float e) { t->SetLocalPosition(Vector3::Lerp(from, to, e)); };
    s->finish = [t, to] { t->SetLocalPosition(to); };
    return TweenRunner::Get().Add(std::move(s));
}

Tween RotateTo(Transform& target, Vector3 eulerTo, float seconds) {
    auto s = Make(target, seconds);
    Vector3 from = target.EulerAngles();
    // From 350 to 10 degrees the delta is 20, so the steps run from 350 up to 370 instead of back
    // through 340 degrees.
    Vector3 delta{DeltaAngle(from.x, eulerTo.x), DeltaAngle(from.y, eulerTo.y), DeltaAngle(from.z, eulerTo.z)};
    Transform* t = &target;
    s->apply = [t, from, delta](float e) { t->SetEulerAngles(from + delta * e); };
    s->finish = [t, eulerTo] { t->SetEulerAngles(eulerTo); };
    return TweenRunner::Get().Add(std::move(s));
}

Tween Float(Component& target, float& value, float to, float seconds) {
    auto s = Make(target, seconds);
    float from = value;
    // The runner watches the component, not this address, so the float must live as long as the
    // target.
    float* v = &value;
    s->apply = [v, from, to](float e) { *v = from + (to - from) * e; };
    s->finish = [v, to] { *v = to; };
    return TweenRunner::Get().Add(std::move(s));
}

Tween Value(Component& owner, float seconds, std::function<void(float)> apply) {
    auto s = Make(owner, seconds);
    auto fn = std::make_shared<std::function<void(float)>>(std::move(apply));
    s->apply = [fn](float e) { (*fn)(e); };
    s->finish = [fn] { (*fn)(1.f); };
    return TweenRunner::Get().Add(std::move(s));
}

void KillAll(const Component& target) { TweenRunner::Get().KillAll(target); }

int ActiveCount() { return TweenRunner::Get().ActiveCount(); }

}  // namespace tween
}  // namespace engine
