#pragma once
// Fits the logical 720 x 1280 screen into a window of any size: the largest
// uniform scale that fits, centred, with bars on the two free sides. Maps
// window pixels (top-left origin, y down) to engine screen positions
// (logical pixels, bottom-left origin, y up) and back.
#include "engine/core/Math.h"

namespace engine {

class Letterbox {
public:
    Letterbox() = default;
    // windowWidth x windowHeight: the drawable area in pixels.
    static Letterbox Fit(int windowWidth, int windowHeight, float logicalWidth = 720.f, float logicalHeight = 1280.f);

    // A window of width x height made smaller, its shape kept, until it
    // fits an area of areaWidth x areaHeight (a display's usable part);
    // one that fits, or an area unknown (0 or less), is left as it is.
    static Vector2 FitWindow(int width, int height, int areaWidth, int areaHeight);

    float Scale() const { return scale_; }
    // The window-pixel rectangle that shows the logical screen (x, y of its
    // top-left corner, then size).
    Rect Viewport() const { return {offsetX_, offsetY_, logicalW_ * scale_, logicalH_ * scale_}; }

    // A window pixel position to engine screen coordinates. Positions on the
    // bars map outside 0..720 x 0..1280.
    Vector2 WindowToScreen(Vector2 window) const;
    Vector2 ScreenToWindow(Vector2 screen) const;
    // A position in the logical screen with a top-left origin (what the
    // drawing works in) to window pixels.
    Vector2 LogicalToWindow(Vector2 logicalTopLeft) const {
        return {offsetX_ + logicalTopLeft.x * scale_, offsetY_ + logicalTopLeft.y * scale_};
    }
    // The same fit, its window pixels moved by (dx, dy): drawing into a
    // picture of a part of the window whose top-left is at (-dx, -dy).
    Letterbox Shifted(float dx, float dy) const {
        Letterbox b = *this;
        b.offsetX_ += dx;
        b.offsetY_ += dy;
        return b;
    }

private:
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    float logicalW_ = 720.f, logicalH_ = 1280.f;
};

}  // namespace engine
