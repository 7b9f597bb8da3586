// The window's place: fitted to the displays there are, kept in the
// preference store when the window closes and found again when the next
// opens, and F11's fullscreen (SDL's dummy video driver: one 1024 x 768
// display).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/WindowPlace.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"

namespace {

using engine::Prefs;
using engine::WindowPlace;

// Tests a window's place from the arithmetic up: fitting a rectangle to a list of displays, the
// round trip through the preference store, and real SdlBackend windows opened and closed in turn.
// At builds the places used as input and as expected results. The tests that touch the store share
// a fixture that gives each its own data folder. In the last test the three windows depend on each
// other, since each one that closes leaves the place the next may open with.
WindowPlace At(int x, int y, int w, int h, bool positioned = true) {
    WindowPlace p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.positioned = positioned;
    return p;
}

TEST(WindowPlaceFitTest, APlaceIsKeptOnADisplayThatShowsIt) {
    // Two side by side: 1920 x 1080, then 1280 x 1024 on its right.
    const std::vector<SDL_Rect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // An expected place with positioned false means the kept position was given up and the window
    // centred; its x and y are still checked.
    struct Case {
        const char* what;
        WindowPlace kept;
        std::vector<SDL_Rect> displays;
        WindowPlace expected;
    };
    // Worked from the table: across both, x runs from 1800 to 2250, 120 px on the first display
    // and 330 on the second, so it moves to 1920. Off the bottom right, x becomes 1920 + 1280 -
    // 450 = 2750 and y 1024 - 800 = 224. Centred on the first, x is (1920 - 450) / 2 = 735 and y
    // (1080 - 800) / 2 = 140.
    const Case cases[] = {
        {"wholly on the first", At(100, 50, 450, 800), two, At(100, 50, 450, 800)},
        {"wholly on the second", At(2000, 100, 450, 800), two, At(2000, 100, 450, 800)},
        {"across both: onto the one that shows most of it", At(1800, 100, 450, 800), two, At(1920, 100, 450, 800)},
        {"off the bottom right: moved back on", At(3000, 900, 450, 800), two, At(2750, 224, 450, 800)},
        {"left of every display: centred on the first", At(-2000, 100, 450, 800), two, At(735, 140, 450, 800, false)},
        {"the second display gone: centred on the first",
         At(2000, 100, 450, 800),
         {{0, 0, 1920, 1080}},
         At(735, 140, 450, 800, false)},
        {"larger than its display: as large as it", At(0, 0, 3000, 2000), two, At(0, 0, 1920, 1080)},
        {"smaller than the least: the least", At(10, 10, 20, 30), two, At(10, 10, 180, 320)},
        {"no position kept: centred", At(0, 0, 450, 800, false), two, At(735, 140, 450, 800, false)},
        {"a display smaller than the least window", At(0, 0, 450, 800), {{0, 0, 100, 200}}, At(0, 0, 180, 320)},
        {"no display known: left as it is", At(-5000, 7, 450, 800), {}, At(-5000, 7, 450, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 180 x 320 is the least size, and it wins over the display's: on a 100 x 200 display the
        // window still comes out 180 x 320.
        const WindowPlace got = WindowPlace::Fit(c.kept, c.displays, 180, 320);
        EXPECT_EQ(got.positioned, c.expected.positioned);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

// A temporary data folder for the preference store.
class WindowPlaceStoreTest : public ::testing::Test {
protected:
    WindowPlaceStoreTest() {
        // mkdtemp replaces the XXXXXX in this string, so afterwards it holds the name of the
        // folder made. A throw here makes the test fail before its body runs.
        std::string tmpl = (std::filesystem::temp_directory_path() / "quadrelle-place-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary data folder");
        dir_ = tmpl;
        engine::Platform::ResetForTests();
        engine::Platform::SetDataDir(dir_);
    }
    // The store is closed before its folder is removed. Events left by this test's windows are
    // dropped so the next test does not receive them, and the error_code form keeps a failed
    // removal from throwing out of a destructor.
    ~WindowPlaceStoreTest() override {
        Prefs::Close();
        engine::Platform::ResetForTests();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Zero for the width and height asks for no size, which leaves the choice to the kept place or
    // the default.
    static engine::SdlBackendOptions Window(int w = 0, int h = 0) {
        engine::SdlBackendOptions o;
        o.sound = false;
        o.rememberPlace = true;
        o.windowWidth = w;
        o.windowHeight = h;
        return o;
    }
    std::filesystem::path dir_;
};

TEST_F(WindowPlaceStoreTest, WhatIsSavedIsLoaded) {
    EXPECT_FALSE(WindowPlace::Load()) << "nothing kept yet";
    WindowPlace p = At(-30, 45, 600, 900);
    p.fullscreen = true;
    ASSERT_TRUE(WindowPlace::Save(p));
    // Closed between the save and the load, so the values have to come from a store opened again.
    Prefs::Close();
    auto got = WindowPlace::Load();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->x, -30);
    EXPECT_EQ(got->y, 45);
    EXPECT_EQ(got->width, 600);
    EXPECT_EQ(got->height, 900);
    EXPECT_TRUE(got->positioned);
    EXPECT_TRUE(got->fullscreen);

    // Saved over the place above, which had both a position and fullscreen; neither may show
    // through.
    ASSERT_TRUE(WindowPlace::Save(At(0, 0, 500, 700, false)));
    got = WindowPlace::Load();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->positioned) << "an old position does not outlive a place saved without one";
    EXPECT_FALSE(got->fullscreen);
}

TEST_F(WindowPlaceStoreTest, ASizeThatIsNoSizeIsNotAPlace) {
    for (int bad : {0, -5, 1 << 20}) {
        SCOPED_TRACE(bad);
        // A valid place is saved in every round, so the width alone is at fault when the load
        // fails.
        ASSERT_TRUE(WindowPlace::Save(At(0, 0, 450, 800)));
        Prefs::SetInt(WindowPlace::kWidth, bad);
        EXPECT_FALSE(WindowPlace::Load());
    }
    Prefs::DeleteKey(WindowPlace::kHeight);
    // The loop left a bad width behind; with a good one, the missing height is the only reason to
    // refuse.
    Prefs::SetInt(WindowPlace::kWidth, 450);
    EXPECT_FALSE(WindowPlace::Load()) << "a width without a height";
}

// Each block's closing brace destroys its backend, and that is when the place is kept. The blocks
// must therefore stay separate and in this order.
TEST_F(WindowPlaceStoreTest, AWindowOpensWhereTheLastClosed) {
    {
        engine::SdlBackend first(Window());
        int w = 0, h = 0;
        SDL_GetWindowSize(first.Window(), &w, &h);
        // The default 450 x 800 is taller than the 768 px display, so it has to shrink. The ratio
        // to keep is 0.5625, with 0.01 allowed for rounding to whole pixels.
        EXPECT_LE(h, 768 - 40) << "a first start: the default window, made to fit the display";
        EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), 450.f / 800.f, 0.01f) << "its shape kept";
        SDL_SetWindowSize(first.Window(), 500, 600);
        SDL_SetWindowPosition(first.Window(), 70, 90);
        SDL_PumpEvents();
    }
    {
        engine::SdlBackend second(Window());
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(second.Window(), &w, &h);
        SDL_GetWindowPosition(second.Window(), &x, &y);
        EXPECT_EQ(w, 500);
        EXPECT_EQ(h, 600);
        EXPECT_EQ(x, 70);
        EXPECT_EQ(y, 90);
    }
    {
        engine::SdlBackend asked(Window(300, 400));
        int w = 0, h = 0;
        SDL_GetWindowSize(asked.Window(), &w, &h);
        EXPECT_EQ(w, 300) << "a size asked for wins over the one kept";
        EXPECT_EQ(h, 400);
    }
    // Read after the third window has closed: its 300 x 400 has replaced the 500 x 600 kept
    // before.
    auto kept = WindowPlace::Load();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 300) << "and is the one kept next";
}
}  // namespace
