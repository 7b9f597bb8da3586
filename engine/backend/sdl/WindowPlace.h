#pragma once
// Where the window opens: the size, position and fullscreen it had when it
// last closed, kept in the preference store and fitted to the displays
// there are now (a display may have gone, or shrunk, since).
#include <SDL_rect.h>

#include <optional>
#include <span>

namespace engine {

struct WindowPlace {
    int x = 0, y = 0;  // top-left of the window's inside, in desktop points
    int width = 0, height = 0;
    bool positioned = false;  // x, y hold a position; else the window is centred
    bool fullscreen = false;

    // The place the last window left; none when nothing was kept (or what
    // was kept is no size at all).
    static std::optional<WindowPlace> Load();
    // Keeps it (one atomic write); false when the store refused.
    static bool Save(const WindowPlace& place);

    // The place fitted to displays (their usable bounds): no larger than
    // the display it goes on, no smaller than minWidth x minHeight, and
    // wholly on that display. A position on no display at all is dropped
    // (the window is centred on the first); with no display known the
    // place is left as it is, the size kept to the minimum.
    static WindowPlace Fit(WindowPlace place, std::span<const SDL_Rect> displays, int minWidth, int minHeight);

    // The preference keys.
    static constexpr const char* kX = "window.x";
    static constexpr const char* kY = "window.y";
    static constexpr const char* kWidth = "window.width";
    static constexpr const char* kHeight = "window.height";
    static constexpr const char* kFullscreen = "window.fullscreen";
};

}  // namespace engine
