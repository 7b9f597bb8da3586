/*
 * Plays the opening of the end-of-level window when its start trigger arrives: one linear tween
 * drives the dim's opacity and the window's scale. While the Next button is inactive, each step
 * also rearranges the window for a lost level.
 */
#include "game/scenes/EndWindowAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/VictoryWindow.h"

void EndWindowAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    if (name == VictoryWindow::kStartTrigger && animator.ConsumeTrigger(name)) Open();
}

void EndWindowAnimation::Open() {
    if (dim) dim->SetAlpha(0);
    transform().SetLocalScale({0.6f, 0.6f, 1});
    engine::Ref<EndWindowAnimation> self = this;
    _tween.Kill();
    // The window decides its form in the same call that opens it, so the
    // layout is read from the first step on.
    _tween = engine::tween::Value(*this, kSeconds, [self](float t) {
                 if (!self) return;
                 // An inactive Next button marks a loss. Repeating the layout is harmless, as it
                 // only assigns fixed values.
                 if (self->next && !self->next->ActiveSelf()) self->LayOutLoss();
                 if (self->dim) self->dim->SetAlpha(self->dimAlpha * std::min(1.f, t * 1.6f));
                 // Grows from 0.6 to 1.05 at t = 0.7, then settles at 1; t = 0.35 gives 0.825.
                 float s = t < 0.7f ? 0.6f + 0.45f * (t / 0.7f) : 1.05f - 0.05f * ((t - 0.7f) / 0.3f);
                 self->transform().SetLocalScale({s, s, 1});
             }).SetEase(engine::Ease::Linear);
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
