/*
 * Play starts one coroutine, Wave, which gathers the parents of the board's squares and orders
 * them by distance from the middle. The frame's glow runs beside it as a single tween over the
 * whole moment. The wave then starts one pulse per holder with a short wait between them, so
 * neighbouring pulses overlap.
 */
#include "game/widgets/BoardCelebration.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

void BoardCelebration::Play() {
    if (played_ || !grid) return;
    // Set only once a grid is there, so a call without one does not use up the single showing.
    played_ = true;
    StartRoutine(Wave());
}

engine::Routine BoardCelebration::Wave() {
    // The holders, nearest the board's middle first.
    struct Piece {
        // The wave lasts many frames, so the holder is kept as a Ref and tested again before each
        // use.
        engine::Ref<engine::Transform> holder;
        float distance;
    };
    std::vector<Piece> pieces;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            if (auto* square = grid->Squares()[static_cast<size_t>(l)][static_cast<size_t>(c)].Get())
                if (auto* holder = square->transform().Parent())
                    pieces.push_back({holder, std::hypot(l - 1.5f, c - 1.5f)});
    // The four middle cells lie about 0.71 away and the corners about 2.12. A stable sort keeps
    // cells at equal distance in the order they were scanned.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.distance < b.distance; });
    // The board's frame glows warm while the wave runs.
    if (grid->GridCanvas)
        if (auto* frame = grid->GridCanvas->Find("Frame"))
            if (auto* image = frame->GetComponent<engine::Image>()) {
                engine::Ref<engine::Image> plate = image;
                const engine::Color base = image->color, warm = engine::Color::Hex(0x8A6D2F);
                engine::tween::Value(*this, kSeconds, [plate, base, warm](float t) {
                    if (!plate) return;
                    // The sine is 0 at both ends and 1 halfway, so the frame finishes in its own
                    // colour.
                    float k = std::sin(t * 3.14159265f);
                    plate->color = {base.r + (warm.r - base.r) * k, base.g + (warm.g - base.g) * k,
                                    base.b + (warm.b - base.b) * k, base.a};
                }).SetEase(engine::Ease::Linear);
            }
    // With 16 pieces the step is 0.5 / 15, about 0.033 s: the last pulse starts near 0.5 s and
    // ends near 0.9 s. The size test keeps one piece from dividing by zero and none from wrapping
    // the unsigned subtraction.
    const float step = pieces.size() > 1 ? (kSeconds - kPulseSeconds) / static_cast<float>(pieces.size() - 1) : 0.f;
    for (const Piece& p : pieces) {
        // Reduced motion: the frame's glow and the sound, without the swell.
        if (p.holder && !engine::Motion::Reduced()) {
            engine::Ref<engine::Transform> holder = p.holder;
            engine::tween::Value(*this, kPulseSeconds, [holder](float t) {
                if (!holder) return;
                // Up to the swell in the first third, back in the rest.
                float s = t < 0.35f ? 1 + (kSwell - 1) * (t / 0.35f) : kSwell - (kSwell - 1) * ((t - 0.35f) / 0.65f);
                holder->SetLocalScale({s, s, 1});
            }).SetEase(engine::Ease::Linear);
            if (spark)
                if (auto* effect = engine::Instantiate(spark)) effect->transform().SetPosition(holder->Position());
        }
        co_await engine::WaitForSeconds{step};
    }
}
