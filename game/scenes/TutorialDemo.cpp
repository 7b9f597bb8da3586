/*
 * Runs one endless routine, started on enabling, that resets the picture and then plays tap, turn
 * and link mark. The waits set the pace while tweens do the moving; one round lasts 3.05 seconds.
 */
#include "game/scenes/TutorialDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void TutorialDemo::OnEnable() { StartRoutine(Loop()); }

engine::Routine TutorialDemo::Loop() {
    constexpr float kTurnSeconds = 0.3f, kTapSeconds = 0.45f;
    for (;;) {
        if (piece) piece->SetLocalEulerAngles({0, 0, 0});
        if (linkedMark) linkedMark->SetActive(false);
        if (tapMark) tapMark->SetAlpha(0);
        co_await engine::WaitForSeconds{0.9f};

        engine::Ref<engine::Image> mark = tapMark;
        engine::tween::Value(*this, kTapSeconds, [mark](float t) {
            if (!mark) return;
            // Halfway through, the mark is at scale 0.9 and opacity 0.45.
            float s = 0.6f + 0.6f * t;
            mark->transform().SetLocalScale({s, s, 1});
            mark->SetAlpha(0.9f * (1.f - t));
        }).SetEase(engine::Ease::Linear);
        // Shorter than the tap's 0.45 seconds, so the piece starts turning while the mark is still
        // fading.
        co_await engine::WaitForSeconds{0.15f};

        engine::Ref<engine::Transform> turning = piece;
        const float degrees = turn;
        engine::tween::Value(*this, kTurnSeconds, [turning, degrees](float t) {
            if (turning) turning->SetLocalEulerAngles({0, 0, degrees * t});
        });
        // Outlasts the turn by 0.1 seconds, so the link mark appears on a piece at rest.
        co_await engine::WaitForSeconds{kTurnSeconds + 0.1f};
        if (linkedMark) linkedMark->SetActive(true);
        co_await engine::WaitForSeconds{1.6f};
    }
}
