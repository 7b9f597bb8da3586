/*
 * Runs an endless routine, started on enable, that resets the picture, pauses, plays a turn or a
 * slide, and then shows the link mark for a while. Tweens run beside the routine, so the waits are
 * sized to outlast them before the next round resets what they move. References are checked before
 * use, so a demo may leave any of them unset.
 */
#include "game/widgets/TutorialDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kTurnSeconds = 0.3f;
constexpr float kTapSeconds = 0.45f;
constexpr float kFingerAlpha = 0.5f;
}  // namespace

void TutorialDemo::OnEnable() { StartRoutine(Loop()); }

engine::Routine TutorialDemo::Loop() {
    for (;;) {
        if (piece) {
            piece->SetLocalEulerAngles({0, 0, 0});
            // A piece that turns keeps the position it was placed at; only a moved one returns to
            // its start.
            if (turn == 0) piece->SetLocalPosition(slideFrom);
        }
        if (linkedMark) linkedMark->SetActive(false);
        if (tapMark) tapMark->SetAlpha(0);
        if (finger) finger->SetAlpha(0);
        co_await engine::WaitForSeconds{0.9f};
        if (turn != 0)
            co_await Turn();
        else
            co_await Slide();
        if (linkedMark) linkedMark->SetActive(true);
        co_await engine::WaitForSeconds{1.6f};
    }
}

engine::Routine TutorialDemo::Turn() {
    engine::tween::Value(*this, kTapSeconds, [this](float t) {
        if (!tapMark) return;
        float s = 0.6f + 0.6f * t;
        tapMark->transform().SetLocalScale({s, s, 1});
        tapMark->SetAlpha(0.9f * (1.f - t));
    }).SetEase(engine::Ease::Linear);
    // The turn starts while the ring still spreads, and both end at 0.15 + 0.3 = 0.45 s.
    co_await engine::WaitForSeconds{0.15f};
    engine::tween::Value(*this, kTurnSeconds, [this](float t) {
        if (piece) piece->SetLocalEulerAngles({0, 0, turn * t});
    });
    co_await engine::WaitForSeconds{kTurnSeconds + 0.1f};
}

engine::Routine TutorialDemo::Slide() {
    // The finger lands on the piece, carries it over, and lifts.
    if (finger) {
        finger->transform().SetLocalPosition(slideFrom);
        engine::tween::Fade(*finger, kFingerAlpha, 0.2f);
    }
    co_await engine::WaitForSeconds{0.3f};
    engine::tween::Value(*this, slideSeconds, [this](float t) {
        engine::Vector3 at = SlideAt(t);
        if (piece) piece->SetLocalPosition(at);
        if (finger) finger->transform().SetLocalPosition(at);
    });
    co_await engine::WaitForSeconds{slideSeconds + 0.1f};
    if (finger) engine::tween::Fade(*finger, 0, 0.25f);
}

engine::Vector3 TutorialDemo::SlideAt(float t) const {
    std::vector<engine::Vector3> path{slideFrom};
    path.insert(path.end(), slideVia.begin(), slideVia.end());
    path.push_back(slideTo);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += engine::Vector3::Distance(path[i - 1], path[i]);
    float left = t * length;
    for (size_t i = 1; i < path.size(); ++i) {
        const float leg = engine::Vector3::Distance(path[i - 1], path[i]);
        // A leg between two equal points is skipped, as it would divide by zero. With legs of 30
        // and 10 and t = 0.875, left is 35: the first leg uses up 30, and the point lies 5/10
        // along the second.
        if (left <= leg && leg > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / leg);
        left -= leg;
    }
    // Reached when rounding leaves a remainder after the last leg, or when all points coincide.
    return slideTo;
}
