/*
 * Turns three animator triggers into repaints of the counter and its star meter, each with a pulse
 * of the number. All of them end in Play, which keeps the first look before painting over it, and
 * Rest plays that kept look again.
 */
#include "game/widgets/CounterAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/MovesGUI.h"
#include "game/widgets/StarMeter.h"

void CounterAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    if (name == MovesGUI::kHalfMovesTrigger && animator.ConsumeTrigger(name)) Play(halfLook, false);
    if (name == MovesGUI::kFinalMovesTrigger && animator.ConsumeTrigger(name)) Play(finalLook, true);
    if (name == MovesGUI::kRestMovesTrigger && animator.ConsumeTrigger(name)) Rest();
}

void CounterAnimation::Rest() {
    // Before any warning there is no kept look to go back to.
    if (!calmKept_) return;
    Play(calm_, false);
}

void CounterAnimation::Play(const Look& look, bool warn) {
    // Kept once only: taken again later, it would store a warning's colours as the calm look. A
    // part that is not set lends the new look's colour instead.
    if (!calmKept_) {
        calmKept_ = true;
        calm_ = {plate ? plate->color : look.plate, count ? count->color : look.count,
                 caption ? caption->color : look.caption, meter ? meter->lit : look.lit,
                 meter ? meter->unlit : look.unlit};
    }
    if (plate) plate->color = look.plate;
    if (count) count->color = look.count;
    if (caption) caption->color = look.caption;
    if (meter) meter->SetColors(look.lit, look.unlit);
    if (warningMark) warningMark->SetActive(warn);
    if (!pulsing) return;
    // Two pulses at once would both write the same scale.
    pulse_.Kill();
    engine::Ref<engine::Transform> target = pulsing;
    // The power moves the sine's peak to about t = 0.35, where the scale is 1.3. It is 1 at both
    // ends.
    pulse_ = engine::tween::Value(*this, kPulseSeconds, [target](float t) {
                 if (!target) return;
                 // Up fast, back down slower.
                 float s = 1.f + (kPulseScale - 1.f) * std::sin(3.14159265f * std::pow(1.f - t, 1.6f));
                 target->SetLocalScale({s, s, 1});
             }).SetEase(engine::Ease::Linear);
}
