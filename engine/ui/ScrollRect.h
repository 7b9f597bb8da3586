#pragma once
// A scroll view: the content rectangle moves inside the viewport (the
// viewport should carry a RectMask; the content should be its child).
//
// Normalized positions: horizontal 0 when the content's left edge is at the
// viewport's left edge, 1 when its right edges meet; vertical 0 when the
// bottom edges meet, 1 when the top edges meet. Values outside [0, 1] show
// space beyond the content; dragging keeps them inside [0, 1].
//
// Dragging (with the pointer over a raycast-target graphic inside the view)
// moves the content along the enabled axes. onValueChanged(normalized
// position) is raised once per frame, before drawing, when the content has
// moved since the previous check, whoever moved it. The drag events are
// raised as events here and also reach every IPointerHandler component on
// the scroll view's object. The mouse wheel scrolls the content by
// scrollSensitivity viewport units a notch, inside the content (a view
// that scrolls only sideways takes the wheel's turn sideways).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class ScrollRect : public Component, public IPointerHandler {
public:
    Ref<RectTransform> content;
    // The visible area; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 90.f;

    Event<Vector2> onValueChanged;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    // The content's and the viewport's rectangles in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;
    void OnEndDrag(const PointerEventData&) override;
    bool HandlesScroll() const override { return true; }
    void OnScroll(const PointerEventData&) override;

    // Moves the content (inside its bounds) so that a screen rectangle of
    // it lies within the view, with a margin: the keyboard's focus brings
    // what it rests on into view.
    void ScrollIntoView(Rect screen, float margin = 24.f);
    // The view's rectangle on the screen.
    Rect ViewScreenRect() const;
    // The scroll view that holds obj in its content, nearest first, or null.
    static ScrollRect* Holding(const GameObject& obj);

    // Raises onValueChanged when the content moved since the last call
    // (the UI service calls it every frame before drawing).
    void CheckValueChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Moves the content by a vector of the viewport's local space.
    void MoveContent(Vector2 viewDelta);
    Vector2 Clamped(Vector2 viewDelta) const;
    Vector2 ScreenToView(Vector2 screen) const;

    bool dragging_ = false;
    Vector2 lastPointerView_;
    Vector3 lastContentPos_;
    bool haveLast_ = false;
};

}  // namespace engine
