/*
 * Converts points between logical screen pixels and a canvas's space, and finds the canvas that
 * holds an object. Overlay canvases only shift the origin; the others go through the main camera,
 * and without one the coordinates pass unchanged.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void Canvas::OnCreate() {
    if (renderMode == RenderMode::Overlay)
        if (auto* rt = gameObject().rectTransform()) rt->SetSizeDelta({Camera::kLogicalWidth, Camera::kLogicalHeight});
}

bool Canvas::ReceivesPointer() const {
    // The optional tells "set to false" from "never set", so an explicit choice beats the mode's
    // default.
    if (receivesPointer_) return *receivesPointer_;
    return renderMode == RenderMode::Overlay;
}

Canvas* Canvas::Of(const GameObject& obj) {
    Canvas* found = nullptr;
    // No stop at the first match: the outermost canvas wins.
    for (const GameObject* g = &obj; g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Vector3 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
    // On a 720 x 1280 screen, (360, 1280) becomes (0, 640), the middle of the top edge.
    if (renderMode == RenderMode::Overlay)
        return {screen.x - Camera::kLogicalWidth / 2, screen.y - Camera::kLogicalHeight / 2, 0};
    if (auto* cam = Camera::Main()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, 0};
    }
    return {screen.x, screen.y, 0};
}

Rect Canvas::ScreenRectOf(const RectTransform& rect) {
    auto* canvas = Of(rect.gameObject());
    if (!canvas) return {};
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Inverted bounds, so the first corner sets all four; a rotated rectangle yields its bounding
    // box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 p = canvas->CanvasPointToScreen(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 Canvas::CanvasPointToScreen(Vector3 p) const {
    if (renderMode == RenderMode::Overlay) return {p.x + Camera::kLogicalWidth / 2, p.y + Camera::kLogicalHeight / 2};
    if (auto* cam = Camera::Main()) return cam->WorldToScreenPoint(p).xy();
    return p.xy();
}

}  // namespace engine
