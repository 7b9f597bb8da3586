#include "game/widgets/CounterAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/play/MovesGUI.h"

void CounterAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    if (name == MovesGUI::kHalfMovesTrigger && animator.ConsumeTrigger(name)) Play(halfColor);
    if (name == MovesGUI::kFinalMovesTrigger && animator.ConsumeTrigger(name)) Play(finalColor);
}

void CounterAnimation::Play(engine::Color color) {
    if (plate) plate->color = color;
    if (!pulsing) return;
    pulse_.Kill();
    engine::Ref<engine::Transform> target = pulsing;
    pulse_ = engine::tween::Value(*this, kPulseSeconds, [target](float t) {
                 if (!target) return;
                 // Up fast, back down slower.
                 float s = 1.f + (kPulseScale - 1.f) * std::sin(3.14159265f * std::pow(1.f - t, 1.6f));
                 target->SetLocalScale({s, s, 1});
             }).SetEase(engine::Ease::Linear);
}
