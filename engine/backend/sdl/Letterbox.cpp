/*
 * Works out one scale and two bar offsets from the window's size, which the mappings both ways
 * then share.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Letterbox::FitWindow(int width, int height, int areaWidth, int areaHeight) {
    const Vector2 asked{static_cast<float>(width), static_cast<float>(height)};
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) return asked;
    // 720 x 1280 in an area of 1920 x 1000: the height decides with 0.78125, giving 562 x 1000
    // after rounding down.
    const float shrink =
        std::min({1.f, static_cast<float>(areaWidth) / asked.x, static_cast<float>(areaHeight) / asked.y});
    return {std::floor(asked.x * shrink), std::floor(asked.y * shrink)};
}

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, float logicalWidth, float logicalHeight) {
    Letterbox b;
    b.logicalW_ = logicalWidth;
    b.logicalH_ = logicalHeight;
    // At least one pixel, so that the scale stays above zero: WindowToScreen divides by it.
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    b.scale_ = std::min(w / logicalWidth, h / logicalHeight);
    // Whole-pixel bars keep the picture's edges crisp.
    b.offsetX_ = std::floor((w - logicalWidth * b.scale_) / 2.f);
    b.offsetY_ = std::floor((h - logicalHeight * b.scale_) / 2.f);
    return b;
}

Vector2 Letterbox::WindowToScreen(Vector2 window) const {
    // Undoes LogicalToWindow, then turns y over, as screen positions count up from the bottom.
    float lx = (window.x - offsetX_) / scale_;
    float ly = (window.y - offsetY_) / scale_;
    return {lx, logicalH_ - ly};
}

Vector2 Letterbox::ScreenToWindow(Vector2 screen) const { return LogicalToWindow({screen.x, logicalH_ - screen.y}); }

}  // namespace engine
