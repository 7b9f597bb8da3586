/*
 * Sizes overlay canvases, finds an object's root canvas and converts points between the screen and
 * canvas space. For an overlay the two conversions are opposite shifts by half the logical size;
 * otherwise they go through the main camera, or keep x and y as they are when there is none.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void Canvas::OnCreate() {
    if (renderMode == RenderMode::Overlay)
        if (auto* rt = gameObject().rectTransform()) rt->SetSizeDelta({Camera::kLogicalWidth, Camera::kLogicalHeight});
}

bool Canvas::ReceivesPointer() const {
    // An explicit setting wins; without one, a later change of renderMode still counts.
    if (receivesPointer_) return *receivesPointer_;
    return renderMode == RenderMode::Overlay;
}

Canvas* Canvas::Of(const GameObject& obj) {
    Canvas* found = nullptr;
    // Overwrites on the way up, so the outermost canvas wins.
    for (const GameObject* g = &obj; g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Vector3 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
    if (renderMode == RenderMode::Overlay)
        return {screen.x - Camera::kLogicalWidth / 2, screen.y - Camera::kLogicalHeight / 2, 0};
    if (auto* cam = Camera::Main()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, 0};
    }
    return {screen.x, screen.y, 0};
}

Vector2 Canvas::CanvasPointToScreen(Vector3 p) const {
    if (renderMode == RenderMode::Overlay) return {p.x + Camera::kLogicalWidth / 2, p.y + Camera::kLogicalHeight / 2};
    if (auto* cam = Camera::Main()) return cam->WorldToScreenPoint(p).xy();
    return p.xy();
}

}  // namespace engine
