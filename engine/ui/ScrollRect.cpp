/*
 * Scrolls by changing the content's local position. Drags, the wheel and ScrollIntoView each work
 * out a wanted movement in the viewport's local space, limit it with Clamped and hand it to
 * MoveContent. Setting a normalized position goes to MoveContent directly, without the limit. None
 * of these raises onValueChanged; CheckValueChanged finds the movement later by comparing
 * positions.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Free space at or below this counts as none, which keeps normalizedPosition from dividing by
// almost zero.
constexpr float kEpsilon = 1e-4f;
}

void ScrollRect::OnCreate() {}
void ScrollRect::OnEnable() { EventSystem::Get().WatchScrollView(*this); }
void ScrollRect::OnDisable() { EventSystem::Get().UnwatchScrollView(*this); }

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.Get()) return v;
    return gameObject().rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    auto* v = View();
    return v ? v->LocalRect() : Rect{};
}

// Takes the box around the content's four corners after mapping them into the view's space, so a
// scaled or rotated content is still measured in the same units as ViewBounds.
Rect ScrollRect::ContentBounds() const {
    auto* c = content.Get();
    auto* v = View();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Content from x = -150, 500 wide, in a view from 0, 200 wide, has 300 free, so x is 150 / 300 =
// 0.5. An axis with no free space reads 0.
Vector2 ScrollRect::normalizedPosition() const {
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 n;
    float freeX = c.width - v.width, freeY = c.height - v.height;
    n.x = freeX > kEpsilon ? (v.x - c.x) / freeX : 0.f;
    n.y = freeY > kEpsilon ? (v.y - c.y) / freeY : 0.f;
    return n;
}

// The inverse of normalizedPosition: it finds where the content's min edge must lie and moves by
// the difference. An axis with no free space stays where it is.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 d;
    float freeX = c.width - v.width, freeY = c.height - v.height;
    if (freeX > kEpsilon) d.x = (v.x - p.x * freeX) - c.x;
    if (freeY > kEpsilon) d.y = (v.y - p.y * freeY) - c.y;
    MoveContent(d);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::MoveContent(Vector2 viewDelta) {
    auto* c = content.Get();
    auto* v = View();
    if (!c || !v || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // Mapping two points and subtracting cancels the translation, which leaves the vector with
    // only rotation and scale applied. The same is done on the way into the parent's space, where
    // the local position is expressed.
    Vector3 a = v->TransformPoint({0, 0, 0});
    Vector3 b = v->TransformPoint({viewDelta.x, viewDelta.y, 0});
    Vector3 local = b - a;
    if (auto* parent = c->Parent()) local = parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a);
    Vector3 pos = c->LocalPosition();
    c->SetLocalPosition({pos.x + local.x, pos.y + local.y, pos.z});
}

// Returns the part of the movement that keeps the view covered. With a view of 0 to 200 and
// content 500 wide, the min edge may lie from -300 to 0; at -280 a delta of -50 is cut to -20.
// Content no larger than the view does not move on that axis.
Vector2 ScrollRect::Clamped(Vector2 d) const {
    Rect c = ContentBounds(), v = ViewBounds();
    auto axis = [](float delta, float cMin, float cSize, float vMin, float vSize) {
        if (cSize <= vSize) return 0.f;
        float lo = vMin + vSize - cSize, hi = vMin;  // allowed range of the content's min edge
        float target = std::clamp(cMin + delta, lo, hi);
        return target - cMin;
    };
    return {axis(d.x, c.x, c.width, v.x, v.width), axis(d.y, c.y, c.height, v.y, v.height)};
}

Vector2 ScrollRect::ScreenToView(Vector2 screen) const {
    auto* v = View();
    auto* canvas = Canvas::Of(gameObject());
    if (!v || !canvas) return screen;
    return v->InverseTransformPoint(canvas->ScreenToCanvasPoint(screen)).xy();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // From where the press went down, so the content stays under the finger.
    dragging_ = true;
    lastPointerView_ = ScreenToView(e.pressPosition);
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    Vector2 cur = ScreenToView(e.position);
    Vector2 d = cur - lastPointerView_;
    // Stored even when the movement is then cut at an edge, so the content follows again as soon
    // as the pointer turns back.
    lastPointerView_ = cur;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(Clamped(d));
    onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    Vector2 n = e.scrollDelta;
    // A wheel turned away from the player shows what lies above (or, on a
    // sideways view, what lies to the left).
    if (horizontal && !vertical && n.x == 0) n = {n.y, 0};
    // With the default sensitivity, one notch away from the player gives d.y = -90: the content
    // moves down and uncovers what is above.
    Vector2 d{n.x * scrollSensitivity, -n.y * scrollSensitivity};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(Clamped(d));
}

Rect ScrollRect::ViewScreenRect() const {
    auto* v = View();
    return v ? Canvas::ScreenRectOf(*v) : Rect{};
}

void ScrollRect::ScrollIntoView(Rect r, float margin) {
    const Rect v = ViewScreenRect();
    auto axis = [margin](float lo, float size, float viewLo, float viewSize) {
        // The margin shrinks when the rectangle nearly fills the view: size 380 in a view of 400
        // leaves 10 a side instead of 24. It reaches 0 once the rectangle is as large as the view,
        // and a larger one is centred.
        const float m = std::min(margin, std::max(0.f, (viewSize - size) / 2));
        if (size + 2 * m > viewSize) return (viewLo + viewSize / 2) - (lo + size / 2);  // centred
        // With the view starting at 0 and a margin of 24, a rectangle at -50 must move by 74.
        if (lo < viewLo + m) return viewLo + m - lo;
        if (lo + size > viewLo + viewSize - m) return viewLo + viewSize - m - (lo + size);
        return 0.f;
    };
    const Vector2 screenDelta{horizontal ? axis(r.x, r.width, v.x, v.width) : 0.f,
                              vertical ? axis(r.y, r.height, v.y, v.height) : 0.f};
    if (screenDelta.x == 0 && screenDelta.y == 0) return;
    // ScreenToView maps points, so a movement is converted as the difference of two mapped points.
    const Vector2 d = ScreenToView(screenDelta) - ScreenToView({0, 0});
    MoveContent(Clamped(d));
}

ScrollRect* ScrollRect::Holding(const GameObject& obj) {
    // Starts at the parent, so a scroll view is not reported as holding itself. The walk goes on
    // outwards past a view whose content does not contain obj.
    for (GameObject* g = obj.Parent(); g; g = g->Parent())
        if (auto* s = g->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
            auto* c = s->content.Get();
            // Only what lies in its content scrolls with it.
            for (const GameObject* k = &obj; k; k = k->Parent())
                if (c && k == &c->gameObject()) return s;
        }
    return nullptr;
}

void ScrollRect::CheckValueChanged() {
    auto* c = content.Get();
    if (!c) return;
    Vector3 pos = c->LocalPosition();
    // The first call only records the position, so the starting layout raises no event.
    if (!haveLast_) {
        haveLast_ = true;
        lastContentPos_ = pos;
        return;
    }
    if (pos == lastContentPos_) return;
    // Recorded before the event, so a listener that moves the content again is noticed at the next
    // check.
    lastContentPos_ = pos;
    Vector2 n = normalizedPosition();
    onValueChanged.Invoke(n);
}

}  // namespace engine
