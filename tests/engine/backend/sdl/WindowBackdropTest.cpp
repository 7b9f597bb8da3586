// A window's first picture given to the X server as its background: the
// window shows with it before anything is presented, and loses it once
// cleared. Needs an X display (xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/WindowBackdrop.h"

#if defined(QUADRELLE_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// Checks both answers to handing a window a picture as its background. On SDL's dummy driver the
// window is refused; on x11 a hidden window is given the picture, shown, and read back from the
// server pixel by pixel. Pattern makes the picture for both tests, and Video holds the SDL driver
// for the length of one test. Nothing is presented between Set and the read, so the pixels
// compared come from the background.
constexpr int kW = 96, kH = 64;

// Neighbouring pixels differ, so a shifted picture or swapped axes would show. Red reaches 95 * 2
// = 190 and green 63 * 3 = 189, so neither spills into the next byte. Pixel (50, 10) is
// 0xff641ed0.
std::vector<std::uint32_t> Pattern() {
    std::vector<std::uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[y * kW + x] = 0xff000000u | (static_cast<std::uint32_t>(x * 2) << 16) |
                             (static_cast<std::uint32_t>(y * 3) << 8) | (x < kW / 2 ? 0x20u : 0xd0u);
    return px;
}

// The video subsystem on the named driver for one test; the tests around
// run on the dummy one.
struct Video {
    explicit Video(const char* driver) { ok = SDL_VideoInit(driver) == 0; }
    ~Video() {
        // Runs on an early return or a skip as well, so it quits only what was started.
        if (ok) SDL_VideoQuit();
    }
    bool ok = false;
};

TEST(WindowBackdropTest, AWindowThatIsNotXIsRefused) {
    Video video("dummy");
    ASSERT_TRUE(video.ok) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("backdrop", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr);
    engine::WindowBackdrop backdrop;
    EXPECT_FALSE(engine::WindowBackdrop::Supported(w, kW, kH));
    EXPECT_FALSE(backdrop.Set(w, Pattern(), kW, kH));
    EXPECT_FALSE(backdrop.Holds());
    EXPECT_FALSE(backdrop.Set(nullptr, Pattern(), kW, kH));
    SDL_DestroyWindow(w);
}

#if defined(QUADRELLE_HAVE_X11)
TEST(WindowBackdropTest, AnXWindowShowsWithItsPictureBeforeAnyPresent) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (run under xvfb-run)";
    Video video("x11");
    if (!video.ok) GTEST_SKIP() << "no X video: " << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("backdrop", 10, 10, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr);
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct it fills, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(w, &info));
    Display* dpy = info.info.x11.display;
    const Window xw = info.info.x11.window;

    const std::vector<std::uint32_t> picture = Pattern();
    engine::WindowBackdrop backdrop;
    // The picture has 96 * 64 = 6144 pixels and this size needs 6240.
    EXPECT_FALSE(backdrop.Set(w, picture, kW, kH + 1)) << "fewer pixels than the size";
    ASSERT_TRUE(engine::WindowBackdrop::Supported(w, kW, kH));
    EXPECT_FALSE(engine::WindowBackdrop::Supported(w, 8192, 4096)) << "too large to hand over";
    ASSERT_TRUE(backdrop.Set(w, picture, kW, kH));
    EXPECT_TRUE(backdrop.Holds());
    SDL_ShowWindow(w);
    // Waits until the server has handled the requests sent so far; reading earlier could find the
    // window not yet shown.
    XSync(dpy, False);
    XImage* shown = XGetImage(dpy, xw, 0, 0, kW, kH, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    int wrong = 0;
    // The mask leaves out the top byte, which is alpha in the pattern and no part of the colour
    // shown.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            wrong += (XGetPixel(shown, x, y) & 0xffffff) != (picture[y * kW + x] & 0xffffff) ? 1 : 0;
    XDestroyImage(shown);
    EXPECT_EQ(wrong, 0) << "pixels of the shown window that are not the picture";

    backdrop.Clear();
    EXPECT_FALSE(backdrop.Holds());
    backdrop.Clear();  // twice is harmless
    SDL_DestroyWindow(w);
}
#endif

}  // namespace
