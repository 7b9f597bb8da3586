#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, float logicalWidth, float logicalHeight) {
    Letterbox b;
    b.logicalW_ = logicalWidth;
    b.logicalH_ = logicalHeight;
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    b.scale_ = std::min(w / logicalWidth, h / logicalHeight);
    // Whole-pixel bars keep the picture's edges crisp.
    b.offsetX_ = std::floor((w - logicalWidth * b.scale_) / 2.f);
    b.offsetY_ = std::floor((h - logicalHeight * b.scale_) / 2.f);
    return b;
}

Vector2 Letterbox::WindowToScreen(Vector2 window) const {
    float lx = (window.x - offsetX_) / scale_;
    float ly = (window.y - offsetY_) / scale_;
    return {lx, logicalH_ - ly};
}

Vector2 Letterbox::ScreenToWindow(Vector2 screen) const { return LogicalToWindow({screen.x, logicalH_ - screen.y}); }

}  // namespace engine
