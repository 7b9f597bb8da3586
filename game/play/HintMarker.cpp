/*
 * Plays a gesture over the board with three images: a glow on the piece, a finger that moves and a
 * ripple where it lands. Show stores the gesture and its points, then either places still images
 * or starts Play, which runs Once kRepeats times. Once starts tweens and waits out their lengths
 * itself, so waits and durations must be changed together. Hide ends both the routine and the
 * tweens, and Show calls it first so that two gestures never drive the same images.
 */
#include "game/play/HintMarker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardRules.h"

namespace {
constexpr float kFingerAlpha = 0.8f;
constexpr float kRippleSeconds = 0.5f;
// A flick's stroke: this much of a cell, quickly.
constexpr float kFlickReach = 0.9f;
constexpr float kFlickSeconds = 0.22f;
}  // namespace

void HintMarker::OnStart() {
    // Show may run before the start; its images must then stay visible.
    if (shown_) return;
    for (engine::Image* image : {glow.Get(), finger.Get(), ripple.Get()})
        if (image) image->gameObject().SetActive(false);
}

void HintMarker::Place(engine::Image* image, engine::Vector3 at, float alpha, float scale) {
    if (!image) return;
    image->gameObject().SetActive(true);
    image->transform().SetPosition(at);
    image->transform().SetLocalScale({scale, scale, 1});
    image->SetAlpha(alpha);
}

void HintMarker::Show(const HintGesture& gesture, std::vector<engine::Vector3> points) {
    Hide();
    if (points.empty()) return;
    gesture_ = gesture;
    points_ = std::move(points);
    shown_ = true;
    plays_ = 0;
    if (transform().Parent()) gameObject().transform().SetAsLastSibling();
    Place(glow.Get(), points_.front(), glowAlpha);
    if (engine::Motion::Reduced())
        ShowStill();
    else
        routine_ = StartRoutine(Play());
}

void HintMarker::ShowStill() {
    // The finger where the gesture starts, the ripple where it lands.
    if (gesture_.kind == HintGesture::Kind::Wait) return;
    Place(finger.Get(), points_.front(), kFingerAlpha);
    Place(ripple.Get(), points_.back(), 0.6f);
}

void HintMarker::Hide() {
    // The routine goes first, since it is what starts new tweens; those already running are then
    // ended.
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    engine::tween::KillAll(*this);
    shown_ = false;
    for (engine::Image* image : {glow.Get(), finger.Get(), ripple.Get()})
        if (image) image->gameObject().SetActive(false);
}

float HintMarker::Length() const {
    float length = 0;
    for (size_t i = 1; i < points_.size(); ++i) length += engine::Vector3::Distance(points_[i - 1], points_[i]);
    return length;
}

engine::Vector3 HintMarker::At(float t) const {
    float left = std::clamp(t, 0.f, 1.f) * Length();
    for (size_t i = 1; i < points_.size(); ++i) {
        const float leg = engine::Vector3::Distance(points_[i - 1], points_[i]);
        if (left <= leg && leg > 0) return points_[i - 1] + (points_[i] - points_[i - 1]) * (left / leg);
        left -= leg;
    }
    return points_.back();
}

engine::Routine HintMarker::Play() {
    for (int i = 0; i < kRepeats; ++i) {
        co_await Once();
        ++plays_;
        co_await engine::WaitForSeconds{0.45f};
    }
    // After the last showing the glow stays lit on the piece until Hide.
    if (glow) glow->SetAlpha(glowAlpha);
    // The routine is about to end, so Hide must not find a handle to stop.
    routine_ = {};
}

engine::Routine HintMarker::Once() {
    const engine::Vector3 from = points_.front();
    // The glow breathes once with every showing.
    engine::tween::Value(*this, 0.8f, [this](float t) {
        // Full at t = 0, 55 percent at t = 0.5 and full again at t = 1. Each kind of gesture lasts
        // at least these 0.8 seconds, so one breath ends before the next begins.
        if (glow) glow->SetAlpha(glowAlpha * (0.55f + 0.45f * std::abs(1.f - 2.f * t)));
    }).SetEase(engine::Ease::Linear);
    auto rippleAt = [this](engine::Vector3 at) {
        Place(ripple.Get(), at, 0.9f, 0.5f);
        engine::tween::Value(*this, kRippleSeconds, [this](float t) {
            if (!ripple) return;
            // Grows from 0.5 to 1.2 of the image's size while fading from 0.9 to nothing.
            const float s = 0.5f + 0.7f * t;
            ripple->transform().SetLocalScale({s, s, 1});
            ripple->SetAlpha(0.9f * (1.f - t));
        }).SetEase(engine::Ease::Linear);
    };
    switch (gesture_.kind) {
        case HintGesture::Kind::Wait: co_await engine::WaitForSeconds{0.8f}; break;
        case HintGesture::Kind::Tap:
            Place(finger.Get(), from, kFingerAlpha);
            co_await engine::WaitForSeconds{0.2f};
            rippleAt(from);
            co_await engine::WaitForSeconds{kRippleSeconds + 0.1f};
            if (finger) engine::tween::Fade(*finger, 0, 0.2f);
            co_await engine::WaitForSeconds{0.2f};
            break;
        case HintGesture::Kind::Drag: {
            Place(finger.Get(), from, 0);
            if (finger) engine::tween::Fade(*finger, kFingerAlpha, 0.2f);
            co_await engine::WaitForSeconds{0.3f};
            // Long ways take time in proportion to their length, but a short one still gets 0.4
            // seconds so that the eye can follow it.
            const float seconds = std::max(0.4f, Length() / kFingerSpeed);
            engine::tween::Value(*this, seconds, [this](float t) {
                if (finger) finger->transform().SetPosition(At(t));
            }).SetEase(engine::Ease::OutSine);
            co_await engine::WaitForSeconds{seconds};
            rippleAt(points_.back());
            if (finger) engine::tween::Fade(*finger, 0, 0.25f);
            co_await engine::WaitForSeconds{kRippleSeconds};
            break;
        }
        case HintGesture::Kind::Flick: {
            auto [dl, dc] = BoardRules::Step(gesture_.direction);
            const float reach = kFlickReach * BoardGeometry::kCellPitch;
            // Lines count downwards while y grows upwards, hence the minus: a step of one line
            // down moves the finger 0.9 of a cell pitch towards lower y. The stroke has this
            // length however far the piece slides.
            const engine::Vector3 to = from + engine::Vector3{dc * reach, -dl * reach, 0};
            Place(finger.Get(), from, kFingerAlpha);
            co_await engine::WaitForSeconds{0.25f};
            // Both ends are captured by value, so the tween does not depend on the locals of this
            // routine.
            engine::tween::Value(*this, kFlickSeconds, [this, from, to](float t) {
                if (!finger) return;
                finger->transform().SetPosition(from + (to - from) * t);
                finger->SetAlpha(kFingerAlpha * (1.f - t));
            }).SetEase(engine::Ease::Linear);
            co_await engine::WaitForSeconds{kFlickSeconds};
            // Where the piece comes to rest.
            rippleAt(points_.back());
            co_await engine::WaitForSeconds{kRippleSeconds};
            break;
        }
    }
    // Finger and ripple disappear between showings; the glow remains.
    if (ripple) ripple->gameObject().SetActive(false);
    if (finger) finger->gameObject().SetActive(false);
}
