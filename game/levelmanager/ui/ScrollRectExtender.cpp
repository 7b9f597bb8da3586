/*
 * Moves a scroll view's content with a per-frame routine and clamps it to the view's range. The
 * Scroll variants all end in the one taking a position and a duration, which records start and
 * target and starts DoMove. routine_ is non-zero while a glide is pending and locked_ is true
 * while the view's own scroll flags are held aside, so each way a glide ends has to clear both.
 */
#include "game/levelmanager/ui/ScrollRectExtender.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"

namespace Tarn::LevelManager::UI::Extender {

using engine::Vector2;

namespace {
constexpr float kHalfPi = 1.5707964f;
}

void ScrollRectExtender::OnCreate() { _scrollRect = GetComponent<engine::ScrollRect>(); }

// Deactivation ends the routine; the view must not stay locked.
void ScrollRectExtender::OnDisable() { StopScroll(); }

Vector2 ScrollRectExtender::ContentPosition() const { return _scrollRect->content->LocalPosition().xy(); }

void ScrollRectExtender::SetContentPosition(Vector2 p) { _scrollRect->content->SetLocalPosition({p.x, p.y, 0}); }

float ScrollRectExtender::GetScrollDuration(Vector2 target) const {
    // At the default speed 1000 units take 0.2 s. A distance of 200 units gives 0.04 s, below
    // kMinimumDuration, so Scroll leaves the content where it is.
    return Vector2::Distance(ContentPosition(), target) / moveSpeed;
}

void ScrollRectExtender::Scroll(Vector2 position) { Scroll(position, GetScrollDuration(position)); }

void ScrollRectExtender::Scroll(Vector2 position, float duration) {
    // A glide that locked the view would otherwise leave the next one reading
    // (and later restoring) its switched-off flags.
    if (routine_ != 0 && locked_) RestoreScrollability();
    // Starting from the current position lets a replacing glide continue from where the old one
    // had got to.
    _startPos = ContentPosition();
    _targetPos = position;
    // An axis the view does not scroll keeps its start value. The flags must be read before
    // LockScrollability, which switches both off.
    if (!_scrollRect->horizontal) _targetPos.x = _startPos.x;
    if (!_scrollRect->vertical) _targetPos.y = _startPos.y;
    if (disableDragWhileTweening) LockScrollability();
    if (routine_ != 0) StopRoutine(routine_);
    routine_ = 0;
    if (duration < kMinimumDuration) {
        // Too short to be seen: nothing moves and nothing arrives.
        if (locked_) RestoreScrollability();
        return;
    }
    routine_ = StartRoutine(DoMove(duration));
}

void ScrollRectExtender::ScrollHorizontal(float x) { Scroll({x, ContentPosition().y}); }
void ScrollRectExtender::ScrollHorizontal(float x, float duration) { Scroll({x, ContentPosition().y}, duration); }
void ScrollRectExtender::ScrollVertical(float y) { Scroll({ContentPosition().x, y}); }
void ScrollRectExtender::ScrollVertical(float y, float duration) { Scroll({ContentPosition().x, y}, duration); }

void ScrollRectExtender::StopScroll() {
    if (routine_ != 0) StopRoutine(routine_);
    routine_ = 0;
    if (locked_) RestoreScrollability();
}

// Both paths wait for at least one frame before finishing, so the routine_ = 0 at the end comes
// after Scroll has stored the handle and is not overwritten by it.
engine::Routine ScrollRectExtender::DoMove(float duration) {
    Vector2 offset = _targetPos - _startPos;
    float t = 0;
    // Reduced motion: no glide; the view is put on its target and arrives a frame later.
    const bool jump = engine::Motion::Reduced();
    if (jump) co_await engine::NextFrame{};
    while (!jump && t < duration) {
        t += engine::Time::DeltaTime();
        SetContentPosition(EaseVector(t, _startPos, offset, duration));
        FitOnScreen();
        co_await engine::NextFrame{};
    }
    // The last step rarely lands exactly on duration, so the target is set outright. The clamp
    // that follows may still hold the content short of it, and the glide counts as arrived all the
    // same.
    SetContentPosition(_targetPos);
    FitOnScreen();
    if (locked_) RestoreScrollability();
    // Cleared before the event, so a subscriber sees no glide running and may start the next one
    // without stopping this routine.
    routine_ = 0;
    if (TweeningFinish.HasSubscribers()) TweeningFinish.Invoke();
}

Vector2 ScrollRectExtender::EaseVector(float currentTime, Vector2 startValue, Vector2 changeInValue, float duration) {
    // Fast at first, slowing to the target: halfway through the time the sine is about 0.71, so
    // 71% of the change is already made.
    float s = std::sin(currentTime / duration * kHalfPi);
    return {startValue.x + changeInValue.x * s, startValue.y + changeInValue.y * s};
}

void ScrollRectExtender::FitOnScreen() {
    auto& view = *_scrollRect;
    // Normalized positions run from 0 to 1 across the scrollable range; a value outside it would
    // show space beyond the content's edge.
    if (view.horizontalNormalizedPosition() < 0)
        view.SetHorizontalNormalizedPosition(0);
    else if (view.horizontalNormalizedPosition() > 1)
        view.SetHorizontalNormalizedPosition(1);
    if (view.verticalNormalizedPosition() < 0)
        view.SetVerticalNormalizedPosition(0);
    else if (view.verticalNormalizedPosition() > 1)
        view.SetVerticalNormalizedPosition(1);
}

Vector2 ScrollRectExtender::ToContentPosition(Vector2 position) const {
    auto* rect = gameObject().rectTransform();
    if (!rect) throw engine::MissingReference("ScrollRectExtender needs a rectangle on its object");
    Vector2 q = rect->InverseTransformPoint({position.x, position.y, 0}).xy();
    // A point 50 units right of the origin needs the content moved 50 units left, hence the
    // subtraction.
    return ContentPosition() - q;
}

void ScrollRectExtender::OnDrag(const engine::PointerEventData&) {
    if (!disableDragWhileTweening) StopScroll();
}

void ScrollRectExtender::OnScroll(const engine::PointerEventData& e) { OnDrag(e); }

void ScrollRectExtender::LockScrollability() {
    _isHorizontal = _scrollRect->horizontal;
    _isVertical = _scrollRect->vertical;
    _scrollRect->horizontal = false;
    _scrollRect->vertical = false;
    // Set last, once both flags are saved. Locking twice without a restore would save the
    // switched-off values as the player's.
    locked_ = true;
}

void ScrollRectExtender::RestoreScrollability() {
    locked_ = false;
    auto* view = _scrollRect.Get();  // may be gone when the object is torn down
    if (!view) return;
    view->horizontal = _isHorizontal;
    view->vertical = _isVertical;
}

}  // namespace Tarn::LevelManager::UI::Extender
