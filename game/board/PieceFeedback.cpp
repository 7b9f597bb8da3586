/*
 * Shows the player that a piece did not respond to a tap or stroke, by shaking it and popping up
 * an emblem for its kind. A press clears the last verdict, the release measures the gesture, and
 * the next OnUpdate judges it, then runs the shake and emblem timers. The square's finish event,
 * which may come at any point in between, counts as an answer.
 */
#include "game/board/PieceFeedback.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TapGesture.h"
#include "game/board/BoardGeometry.h"
#include "game/board/FlickerSquare.h"
#include "game/board/Grid.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"

namespace {
constexpr float kPi = 3.14159265f;
// Length of the emblem's growth at the start and of its shrinking at the end.
constexpr float kPopSeconds = 0.12f;
}  // namespace

void PieceFeedback::OnStart() {
    if (auto* square = GetComponent<Square>())
        finish_ = square->OnInteracionFinish.Subscribe(*this, [this](Square*) { finished_ = true; });
}

// Drops what the previous gesture left, so an old finish event cannot answer for this one.
void PieceFeedback::PointerPressed(const engine::Pointer&) {
    finished_ = false;
    judging_ = false;
}

void PieceFeedback::PointerReleased(const engine::Pointer& p) {
    // The small margin keeps rounding in the time difference from turning a tap at the limit into
    // a stroke.
    wasTap_ = p.maxTravel <= SlopPixels() && p.time - p.pressTime <= kTapMaxSeconds + 1e-6;
    // Without a main camera this stays 0, and a stroke then counts as answered.
    strokeWorld_ = 0;
    if (auto* camera = engine::Camera::Main()) {
        const engine::Vector3 a = camera->ScreenToWorldPoint({p.pressPosition.x, p.pressPosition.y, 0});
        const engine::Vector3 b = camera->ScreenToWorldPoint({p.position.x, p.position.y, 0});
        strokeWorld_ = engine::Vector2::Distance(a.xy(), b.xy());
    }
    // The piece's own recognisers may come after this one: judge once the
    // frame's input is over.
    judging_ = true;
}

bool PieceFeedback::PieceAnswered() const {
    if (finished_) return true;
    if (auto* flicker = GetComponent<FlickerSquare>(); flicker && flicker->_isMoving) return true;
    // A tapped piece without an active TapGesture has not answered, unless one of the checks above
    // applies.
    if (wasTap_) {
        // A turning piece turns, or goes on with the turn it is making.
        auto* tap = GetComponent<engine::TapGesture>();
        return tap && tap->isActiveAndEnabled();
    }
    // A short stroke that came back is the player changing their mind.
    return strokeWorld_ < BoardGeometry::kCellPitch / 2;
}

void PieceFeedback::Judge() {
    judging_ = false;
    auto* square = GetComponent<Square>();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    // Once play has ended, an unanswered gesture gets no feedback.
    if (grid && grid->PlayEnded()) return;
    if (!PieceAnswered()) Show();
}

void PieceFeedback::Show() {
    ++shown_;
    // Reduced motion: no shake, and the emblem stands still at its full size.
    const bool still = engine::Motion::Reduced();
    if (!still) {
        // Taken only when no shake is running; in mid-shake the position is off centre, and the
        // piece would drift with each new shake.
        if (shakeLeft_ <= 0) shakeBase_ = transform().LocalPosition();
        shakeLeft_ = kShakeSeconds;
    }

    if (engine::GameObject* old = emblem_.Get()) engine::Destroy(old);
    emblem_.Reset();
    const engine::Template* look = engine::Resources::LoadTemplate(kEmblemPrefix + std::to_string(kind));
    auto* square = GetComponent<Square>();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    engine::Transform* holder = transform().Parent();
    // The shake has already begun by now, so a missing template or canvas costs just the emblem.
    if (!look || !grid || !grid->GridCanvas || !holder) return;
    engine::GameObject* emblem = engine::Instantiate(look, &*grid->GridCanvas);
    // Placed from the parent, whose position the shake does not touch.
    emblem->transform().SetPosition(holder->Position() + engine::Vector3{0, kEmblemRise, -2});
    // 0.6 is also where the growth in OnUpdate starts, so the first frame does not jump.
    emblem->transform().SetLocalScale(still ? engine::Vector3{1, 1, 1} : engine::Vector3{0.6f, 0.6f, 1});
    emblem->transform().SetAsLastSibling();
    emblem_ = emblem;
    emblemLeft_ = kEmblemSeconds;
    emblemStill_ = still;
}

void PieceFeedback::EndShake() {
    shakeLeft_ = 0;
    // Restores the exact resting place, whatever offset the last frame left.
    transform().SetLocalPosition(shakeBase_);
}

void PieceFeedback::OnUpdate() {
    if (judging_) Judge();
    const float dt = engine::Time::DeltaTime();
    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        if (shakeLeft_ <= 0) {
            EndShake();
        } else {
            // Three swings, dying away.
            const float t = 1 - shakeLeft_ / kShakeSeconds;
            // t runs from 0 to 1 and the sine makes three full periods. At t = 1/12 it peaks, with
            // 11/12 of kShakeDistance.
            const float x = kShakeDistance * std::sin(t * 6 * kPi) * (1 - t);
            transform().SetLocalPosition(shakeBase_ + engine::Vector3{x, 0, 0});
        }
    }
    if (engine::GameObject* emblem = emblem_.Get()) {
        emblemLeft_ -= dt;
        const float shown = kEmblemSeconds - emblemLeft_;
        if (emblemLeft_ <= 0) {
            engine::Destroy(emblem);
            emblem_.Reset();
        } else if (!emblemStill_) {
            // Pops up, stays, and shrinks away at the end.
            const float grow = std::min(1.f, shown / kPopSeconds);
            const float shrink = std::min(1.f, emblemLeft_ / kPopSeconds);
            // Half-way through the pop, at 0.06 s, this gives 0.6 + 0.4 * 0.5 = 0.8, and the same
            // 0.06 s before the end.
            const float s = 0.6f + 0.4f * std::min(grow, shrink);
            emblem->transform().SetLocalScale({s, s, 1});
        }
    }
}

void PieceFeedback::OnDestroy() {
    // The emblem hangs under the grid's canvas, not under the piece, so it would not go away with
    // it.
    if (engine::GameObject* emblem = emblem_.Get()) engine::Destroy(emblem);
    emblem_.Reset();
}
