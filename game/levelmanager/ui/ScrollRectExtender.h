#pragma once
// Glides the content of the scroll view on the same object to a target
// position with a sine ease-out, keeping the view inside the content after
// every step, and raises TweeningFinish when a glide arrives.
//
// Positions are the content's local positions (x, y). A glide advances one
// step per frame, the first step at once; it is replaced by the next Scroll,
// stopped by StopScroll or by a drag of the player (unless
// disableDragWhileTweening is set, which switches the view's scrolling off
// while a glide runs). While motion is reduced (engine::Motion) a glide
// jumps: the content is put on its target in the next frame, and arrives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {
class ScrollRect;
}

namespace Tarn::LevelManager::UI::Extender {

class ScrollRectExtender : public engine::Component, public engine::IPointerHandler {
public:
    // Content units per second, for the automatic durations.
    float moveSpeed = 5000.f;
    bool disableDragWhileTweening = false;
    // A glide arrived at its target (never raised for a stopped, replaced or too short glide).
    engine::Event<> TweeningFinish;

    // Glides shorter than this do not move at all.
    static constexpr float kMinimumDuration = 0.05f;

    void Scroll(engine::Vector2 position);
    void Scroll(engine::Vector2 position, float duration);
    void ScrollHorizontal(float x);
    void ScrollHorizontal(float x, float duration);
    void ScrollVertical(float y);
    void ScrollVertical(float y, float duration);
    void StopScroll();
    bool IsGliding() const { return routine_ != 0; }

    // start + change x sin(t / d x pi/2), per component.
    static engine::Vector2 EaseVector(float currentTime, engine::Vector2 startValue, engine::Vector2 changeInValue,
                                      float duration);
    // The content position that brings a world point to the origin of this
    // object's rectangle.
    engine::Vector2 ToContentPosition(engine::Vector2 position) const;

    // The scroll view passes the player's drags on.
    void OnDrag(const engine::PointerEventData&) override;
    // The wheel is the player's hand too: it stops a glide as a drag does.
    void OnScroll(const engine::PointerEventData&) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    float GetScrollDuration(engine::Vector2 target) const;
    engine::Routine DoMove(float duration);
    engine::Vector2 ContentPosition() const;
    void SetContentPosition(engine::Vector2 p);
    void FitOnScreen();
    void LockScrollability();
    void RestoreScrollability();

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Vector2 _startPos;
    engine::Vector2 _targetPos;
    bool _isHorizontal = false;
    bool _isVertical = false;
    bool locked_ = false;  // _isHorizontal/_isVertical hold flags to put back
    engine::RoutineHandle routine_ = 0;
};

}  // namespace Tarn::LevelManager::UI::Extender
