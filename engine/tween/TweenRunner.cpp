#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

TweenRunner& TweenRunner::Get() { return World::Current().GetTweens(); }

Tween TweenRunner::Add(std::shared_ptr<TweenState> s) {
    World& w = World::Current();
    s->createdFrame = w.FrameCount();
    s->movesInItsFrame = w.Phase() >= FramePhase::Start && w.Phase() < FramePhase::Tweens;
    tweens_.push_back(s);
    return Tween(std::move(s));
}

void TweenRunner::KillAll(const Component& target) {
    for (auto& t : tweens_)
        if (t->target.Get() == &target) t->killed = true;
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->killed && !t->finished && t->target) ++n;
    return n;
}

void TweenRunner::Advance() {
    auto frame = World::Current().FrameCount();
    float dt = Time::DeltaTime();
    // Completions may start new tweens (appended; they wait for the next
    // frame); nothing is removed before the pass ends.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        if (t->killed || t->finished) continue;
        Component* target = t->target.Get();
        if (!target) {
            t->killed = true;  // the target died: silently gone
            continue;
        }
        // Made in this frame: a first step now, unless it was made too late or would end it.
        if (t->createdFrame >= frame && (!t->movesInItsFrame || t->elapsed + dt + 1e-5f >= t->duration)) continue;
        // Held across the step: the step may destroy the target.
        std::shared_ptr<Object> keep = target->shared_from_this();
        t->elapsed += dt;
        if (t->elapsed + 1e-5f >= t->duration) {
            t->finished = true;
            Guard(*target, "tween", [&] { t->finish(); });
            if (!t->onComplete || t->killed || !t->target) continue;  // killed or destroyed by its last step
            auto owner = t->completionOwner.lock();
            if (!owner || owner->IsDestroyed()) continue;
            auto fn = t->onComplete;
            Guard(*owner, "tween completion", fn);
        } else {
            float e = Evaluate(t->ease, t->elapsed / t->duration);
            Guard(*target, "tween", [&] { t->apply(e); });
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed || t->finished; });
}
}  // namespace engine
