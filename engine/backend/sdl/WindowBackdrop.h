#pragma once
// A window's first picture handed to the display server before the window
// shows, so that it appears with it. An X window without backing store keeps
// nothing presented while it was hidden and shows black until the next
// present; given the picture as its background, the server paints it the
// moment the window maps. Elsewhere (Wayland, Windows, a build without X)
// Set does nothing and says so.
#include <cstdint>
#include <span>

struct SDL_Window;

namespace engine {

class WindowBackdrop {
public:
    WindowBackdrop() = default;
    ~WindowBackdrop() { Clear(); }
    WindowBackdrop(const WindowBackdrop&) = delete;
    WindowBackdrop& operator=(const WindowBackdrop&) = delete;

    // Pictures larger than this are not handed over (a read-back and a
    // server pixmap of that size cost more than the black they save).
    static constexpr std::int64_t kMostPixels = std::int64_t{1} << 24;

    // Whether Set can serve the window at w x h: an X window (X built in),
    // not too large.
    static bool Supported(SDL_Window* window, int w, int h);
    // Makes pixels (w x h, SDL_PIXELFORMAT_ARGB8888, rows of w) the window's
    // background; false where the window's system or visual cannot take it.
    bool Set(SDL_Window* window, std::span<const std::uint32_t> pixels, int w, int h);
    // The window has its own picture now: no background again (a later
    // expose would paint the old picture first), the server's copy freed.
    void Clear();
    bool Holds() const { return pixmap_ != 0; }

private:
    void* display_ = nullptr;
    unsigned long window_ = 0, pixmap_ = 0;
};

}  // namespace engine
