/*
 * Passes each parameter change of the animator on the same object to the derived class, from
 * creation to destruction. Without an animator OnParameter is not called from here.
 */
#include "game/widgets/ParameterAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

// A derived class that overrides this must call it, or it hears no parameters.
void ParameterAnimation::OnCreate() {
    animator_ = GetComponent<engine::Animator>();
    if (!animator_) return;
    subscription_ = animator_->ParameterChanged.Subscribe(*this, [this](const std::string& name) {
        if (animator_) OnParameter(*animator_, name);
    });
}

void ParameterAnimation::OnDestroy() {
    if (animator_) animator_->ParameterChanged.Unsubscribe(subscription_);
}
