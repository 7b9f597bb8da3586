/*
 * Waits hidden for the window's start trigger, then plays the star's pop and the halo's spread in
 * one tween. With a delay, a coroutine stands between the trigger and Reveal.
 */
#include "game/widgets/StarAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/play/VictoryWindow.h"

void StarAnimation::OnCreate() {
    // The star and halo are hidden before the base class subscribes, so a trigger cannot be undone
    // by this setup.
    if (fill) fill->SetActive(false);
    if (halo) halo->SetAlpha(0);
    ParameterAnimation::OnCreate();
}

void StarAnimation::OnParameter(engine::Animator& animator, const std::string& name) {
    // The name is tested first, so triggers meant for others are not consumed.
    if (name != VictoryWindow::kStartTrigger || !animator.ConsumeTrigger(name)) return;
    if (delay <= 0) {
        Reveal();
        return;
    }
    revealed_ = true;  // decided now, shown when the window is up
    StartRoutine(RevealLater());
}

engine::Routine StarAnimation::RevealLater() {
    co_await engine::WaitForSeconds{delay};
    Reveal();
}

void StarAnimation::Reveal() {
    revealed_ = true;
    if (!fill) return;
    fill->SetActive(true);
    // Starts from nothing, so the star is not seen at full size before the tween's first step.
    fill->transform().SetLocalScale({0, 0, 1});
    engine::Ref<engine::Transform> star = &fill->transform();
    engine::Ref<engine::Image> ring = halo;
    tween_.Kill();
    // The scale is 1.25 at t = 0.6, 1.125 at 0.8 and 1 at the end. Meanwhile the halo grows from
    // 0.8 to 1.6 and fades from 0.7 to 0.
    tween_ = engine::tween::Value(*this, kSeconds, [star, ring](float t) {
                 // Overshoots to 1.25, settles at 1.
                 float s = t < 0.6f ? 1.25f * (t / 0.6f) : 1.25f - 0.25f * ((t - 0.6f) / 0.4f);
                 if (star) star->SetLocalScale({s, s, 1});
                 if (ring) {
                     float r = 0.8f + 0.8f * t;
                     ring->transform().SetLocalScale({r, r, 1});
                     ring->SetAlpha(0.7f * (1.f - t));
                 }
             }).SetEase(engine::Ease::Linear);
}
