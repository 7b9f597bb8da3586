/*
 * Turns the animator's "In" and "Out" triggers into a short tween between a resting and a raised
 * position, switching the glow to match.
 */
#include "game/select/WorldButtonLook.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void WorldButtonLook::OnCreate() {
    // Both tween targets are measured from this point, so interrupted moves do not add up.
    rest_ = transform().LocalPosition();
    if (auto* glow = Glow.Get()) glow->SetActive(false);
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) throw engine::MissingReference("WorldButtonLook needs an Animator on " + gameObject().Name());
    animator->ParameterChanged.Subscribe(*this, [this, animator](const std::string& name) {
        if (name == "In" && animator->ConsumeTrigger("In")) Show(true);
        if (name == "Out" && animator->ConsumeTrigger("Out")) Show(false);
    });
}

void WorldButtonLook::Show(bool raised) {
    if (auto* glow = Glow.Get()) glow->SetActive(raised);
    // The glow is set before this test, so a repeated trigger skips only the move.
    if (raised == raised_) return;
    raised_ = raised;
    move_.Kill();
    move_ = engine::tween::MoveLocal(transform(), raised ? rest_ + engine::Vector3{0, Lift, 0} : rest_, kSeconds);
}
