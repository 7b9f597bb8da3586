/*
 * The start trigger shrinks the window to nothing, stops it catching presses and starts one tween
 * that covers both the board's moment and the opening. The tween's first step tells a win from a
 * loss and sets the wait the later steps subtract. From then on each step derives the dim and the
 * card's scale from the opening's own progress, and presses return when that is complete.
 */
#include "game/widgets/EndWindowAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/VictoryWindow.h"
#include "game/widgets/BoardCelebration.h"

void EndWindowAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    if (name == VictoryWindow::kStartTrigger && animator.ConsumeTrigger(name)) Open();
}

void EndWindowAnimation::Open() {
    if (dim) dim->SetAlpha(0);
    transform().SetLocalScale({0, 0, 1});
    SetTakesInput(false);
    engine::Ref<EndWindowAnimation> self = this;
    tween_.Kill();
    const float celebrate = celebration ? BoardCelebration::kSeconds : 0.f;
    // Reduced motion: a short fade of the dim and no pop of the card.
    const bool still = engine::Motion::Reduced();
    const float open = engine::Motion::FadeSeconds(kSeconds);
    // The result is not known yet, so the time for the board's moment is always included. A loss
    // leaves the wait at 0 and finishes opening before the tween ends.
    const float total = celebrate + open;
    // The window decides its form in the same call that opens it, so the
    // form is read from the first step on: a loss opens at once, a win after
    // the board's moment.
    auto started = std::make_shared<bool>(false);
    // Shared pointers, because the lambda's own captures are read-only and these values must last
    // from one step to the next.
    auto wait = std::make_shared<float>(0.f);
    tween_ = engine::tween::Value(*this, total, [self, started, wait, celebrate, total, open, still](float t) {
                 if (!self) return;
                 // A hidden next control means a loss; with none assigned the result counts as a
                 // win.
                 const bool lost = self->next && !self->next->ActiveSelf();
                 if (!*started) {
                     *started = true;
                     if (lost) {
                         self->LayOutLoss();
                     } else if (self->celebration) {
                         self->celebration->Play();
                         *wait = celebrate;
                     }
                 }
                 // Progress of the opening alone. With a wait of 0.9 and an opening of 0.35, t =
                 // 0.86 is 1.075 s, so u is 0.5; before 0.9 s it is held at 0.
                 const float u = std::clamp((t * total - *wait) / open, 0.f, 1.f);
                 if (self->dim) self->dim->SetAlpha(self->dimAlpha * std::min(1.f, u * 1.6f));
                 // The card appears at 0.6, grows to 1.05 at u = 0.7 and settles at 1. The dim is
                 // full earlier, at u = 0.625.
                 float s = u <= 0 ? 0.f : u < 0.7f ? 0.6f + 0.45f * (u / 0.7f) : 1.05f - 0.05f * ((u - 0.7f) / 0.3f);
                 if (still && u > 0) s = 1.f;
                 self->transform().SetLocalScale({s, s, 1});
                 // The test on t covers a last step where rounding leaves u just under 1. Repeated
                 // calls return at once.
                 if (u >= 1 || t >= 1) self->SetTakesInput(true);
             }).SetEase(engine::Ease::Linear);
}

void EndWindowAnimation::SetTakesInput(bool on) {
    if (on == takesInput_) return;
    takesInput_ = on;
    // Gathered while the flags are still as they were set up, so graphics that caught no presses
    // are not switched on later.
    if (!on && pressable_.empty()) {
        gameObject().VisitTree([this](engine::GameObject& part) {
            for (auto* graphic : part.GetComponents<engine::Graphic>())
                if (graphic->raycastTarget) pressable_.emplace_back(graphic);
        });
    }
    for (auto& graphic : pressable_)
        if (graphic) graphic->raycastTarget = on;
}

void EndWindowAnimation::LayOutLoss() {
    if (replay) replay->SetLocalPosition(replayLossAt);
    if (back) back->SetLocalPosition(backLossAt);
    if (plate) {
        plate->SetSizeDelta(lossPlateSize);
        plate->SetLocalPosition(lossPlateAt);
    }
    if (replayPlate) replayPlate->color = lossReplayColor;
    if (title) title->color = lossTitleColor;
}
