#include "engine/backend/sdl/WindowBackdrop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(QUADRELLE_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine {

#if defined(QUADRELLE_HAVE_X11)

namespace {
// Xlib's own handler ends the process on an error (a pixmap the server
// cannot allocate): while the picture is handed over, errors are counted.
int errors = 0;
int CountError(Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

// The window's X display and window, when it is an X window to be served at w x h.
bool XWindowOf(SDL_Window* window, int w, int h, Display*& display, Window& xwindow) {
    if (!window || w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > WindowBackdrop::kMostPixels) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}
}  // namespace

bool WindowBackdrop::Supported(SDL_Window* window, int w, int h) {
    Display* display = nullptr;
    Window xwindow = 0;
    return XWindowOf(window, w, h, display, xwindow);
}

bool WindowBackdrop::Set(SDL_Window* window, std::span<const std::uint32_t> pixels, int w, int h) {
    Clear();
    Display* display = nullptr;
    Window xwindow = 0;
    if (!XWindowOf(window, w, h, display, xwindow) || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return false;
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, xwindow, &attrs) || !attrs.visual) return false;
    // ARGB8888 words are the server's pixels only on a true-colour visual
    // with 8 bits a channel in that order.
    const Visual* v = attrs.visual;
    if ((attrs.depth != 24 && attrs.depth != 32) || v->red_mask != 0xff0000 || v->green_mask != 0xff00 ||
        v->blue_mask != 0xff)
        return false;
    XImage* image = XCreateImage(display, attrs.visual, static_cast<unsigned>(attrs.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels.data())),
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
    if (!image) return false;
    const bool fits =
        image->bits_per_pixel == 32 && image->byte_order == (SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst);
    Pixmap pixmap = 0;
    bool failed = false;
    if (fits) {
        XSync(display, False);
        errors = 0;
        auto* before = XSetErrorHandler(CountError);
        pixmap = XCreatePixmap(display, xwindow, static_cast<unsigned>(w), static_cast<unsigned>(h),
                               static_cast<unsigned>(attrs.depth));
        GC gc = XCreateGC(display, pixmap, 0, nullptr);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XFreeGC(display, gc);
        XSetWindowBackgroundPixmap(display, xwindow, pixmap);
        XSync(display, False);
        failed = errors != 0;
        if (failed) {
            XSetWindowBackgroundPixmap(display, xwindow, None);
            XFreePixmap(display, pixmap);
            XSync(display, False);
        }
        XSetErrorHandler(before);
    }
    image->data = nullptr;  // the caller's pixels: not Xlib's to free
    XDestroyImage(image);
    if (!fits || failed) return false;
    display_ = display;
    window_ = xwindow;
    pixmap_ = pixmap;
    return true;
}

void WindowBackdrop::Clear() {
    if (!pixmap_) return;
    auto* display = static_cast<Display*>(display_);
    XSetWindowBackgroundPixmap(display, window_, None);
    XFreePixmap(display, pixmap_);
    XFlush(display);
    pixmap_ = 0;
}

#else

bool WindowBackdrop::Supported(SDL_Window*, int, int) { return false; }
bool WindowBackdrop::Set(SDL_Window*, std::span<const std::uint32_t>, int, int) { return false; }
void WindowBackdrop::Clear() {}

#endif

}  // namespace engine
