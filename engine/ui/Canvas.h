#pragma once
// The root of a UI tree.
//
// Overlay: the canvas's space is the logical screen in pixels, origin at the
// screen centre, y up (a child at (0, 640) sits at the top edge). Overlay
// canvases draw above everything the camera shows, by sortingOrder, then
// hierarchy order. Its rectangle is made 720 x 1280 when it is created.
// World: the canvas lives in world units and is seen through the main
// camera, ordered with the sprite renderers by sortingOrder.
//
// Only canvases that receive the pointer are hit-tested for UI events:
// overlay canvases do by default, world canvases do not (so images of the
// board do not swallow the touches meant for its pieces).
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawRoot.h"

namespace engine {

// renderMode and sortingOrder come from DrawRoot.
class RectTransform;

class Canvas : public DrawRoot {
public:
    bool ReceivesPointer() const;
    void SetReceivesPointer(bool on) { receivesPointer_ = on; }

    // The root canvas that holds obj (nearest enclosing canvas's root), or null.
    static Canvas* Of(const GameObject& obj);

    // A screen point (logical px, bottom-left origin, y up) in this canvas's
    // world space (overlay: px from the screen centre; world: through the
    // main camera, z = 0).
    Vector3 ScreenToCanvasPoint(Vector2 screen) const;
    Vector2 CanvasPointToScreen(Vector3 point) const;
    // The screen rectangle that holds rect's four corners, seen through the
    // canvas that holds it; empty without one.
    static Rect ScreenRectOf(const RectTransform& rect);

protected:
    void OnCreate() override;

private:
    std::optional<bool> receivesPointer_;
};

}  // namespace engine
