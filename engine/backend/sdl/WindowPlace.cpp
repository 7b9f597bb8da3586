/*
 * Carries a window's place between the preference store and the screen. Load rejects stored
 * numbers that are out of range but knows nothing of displays; Fit does the moving and resizing,
 * and touches no store. A loaded place without a position has no usable x and y until Fit centres
 * it.
 */
#include "engine/backend/sdl/WindowPlace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Prefs.h"

namespace engine {

namespace {
// Larger than any display: a size past it was not written by a window.
constexpr int kLargest = 1 << 15;

// Both sides are tested before multiplying, since two negative ones would give a positive area;
// rectangles that merely touch give 0.
std::int64_t Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<std::int64_t>(w) * h : 0;
}
}  // namespace

std::optional<WindowPlace> WindowPlace::Load() {
    if (!Prefs::HasKey(kWidth) || !Prefs::HasKey(kHeight)) return std::nullopt;
    WindowPlace p;
    p.width = Prefs::GetInt(kWidth);
    p.height = Prefs::GetInt(kHeight);
    if (p.width <= 0 || p.height <= 0 || p.width > kLargest || p.height > kLargest) return std::nullopt;
    p.positioned = Prefs::HasKey(kX) && Prefs::HasKey(kY);
    if (p.positioned) {
        p.x = Prefs::GetInt(kX);
        p.y = Prefs::GetInt(kY);
        // A coordinate beyond 131072 either way costs only the position: the size is still used.
        p.positioned = std::abs(p.x) <= kLargest * 4 && std::abs(p.y) <= kLargest * 4;
    }
    p.fullscreen = Prefs::GetInt(kFullscreen) != 0;
    return p;
}

bool WindowPlace::Save(const WindowPlace& place) {
    return Prefs::Atomic([&] {
        Prefs::SetInt(kWidth, place.width);
        Prefs::SetInt(kHeight, place.height);
        if (place.positioned) {
            Prefs::SetInt(kX, place.x);
            Prefs::SetInt(kY, place.y);
        } else {
            // Left in place, older keys would make Load report a position this window never had.
            Prefs::DeleteKey(kX);
            Prefs::DeleteKey(kY);
        }
        Prefs::SetInt(kFullscreen, place.fullscreen ? 1 : 0);
    });
}

WindowPlace WindowPlace::Fit(WindowPlace p, std::span<const SDL_Rect> displays, int minWidth, int minHeight) {
    p.width = std::max(p.width, minWidth);
    p.height = std::max(p.height, minHeight);
    if (displays.empty()) return p;
    // The display that shows most of the window, else the first.
    const SDL_Rect* on = &displays.front();
    if (p.positioned) {
        const SDL_Rect window{p.x, p.y, p.width, p.height};
        // Only a strictly larger overlap replaces the choice, so on a tie the earlier display
        // wins.
        std::int64_t best = 0;
        for (const SDL_Rect& d : displays)
            if (const auto o = Overlap(window, d); o > best) best = o, on = &d;
        if (best == 0) p.positioned = false;
    }
    // A display smaller than the minimum still gets a window of the minimum.
    p.width = std::max(std::min(p.width, on->w), minWidth);
    p.height = std::max(std::min(p.height, on->h), minHeight);
    if (p.positioned) {
        // The inner max keeps clamp's upper bound from dropping below its lower one when the
        // minimum size exceeds the display. On a display 0 to 1920, a window 800 wide at x 1500
        // moves to 1120.
        p.x = std::clamp(p.x, on->x, std::max(on->x, on->x + on->w - p.width));
        p.y = std::clamp(p.y, on->y, std::max(on->y, on->y + on->h - p.height));
    } else {
        p.x = on->x + (on->w - p.width) / 2;
        p.y = on->y + (on->h - p.height) / 2;
    }
    return p;
}

}  // namespace engine
