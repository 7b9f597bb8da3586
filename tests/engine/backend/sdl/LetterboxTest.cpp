#include <gtest/gtest.h>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlInput.h"

using engine::Letterbox;
using engine::Vector2;

namespace {

struct Case {
    const char* name;
    int width, height;
    Vector2 window;    // a window position, pixels from the top-left
    Vector2 expected;  // the engine screen position (bottom-left origin, y up)
};

TEST(LetterboxTest, MapsWindowPixelsToLogicalPixels) {
    const Case cases[] = {
        {"same size", 720, 1280, {100, 200}, {100, 1080}},
        {"portrait laptop window", 450, 800, {225, 325}, {360, 760}},
        {"twice the size", 1440, 2560, {720, 2560}, {360, 0}},
        // 1280 x 1024: scale 0.8, the picture 576 wide, bars of 352 left and right.
        {"landscape, bars at the sides", 1280, 1024, {352, 0}, {0, 1280}},
        {"landscape, middle", 1280, 1024, {640, 512}, {360, 640}},
        // 800 x 800: scale 0.625, bars of 175 left and right.
        {"square", 800, 800, {175 + 450, 800}, {720, 0}},
        // 720 x 2000: scale 1, bars of 360 above and below.
        {"tall, bars above and below", 720, 2000, {10, 360}, {10, 1280}},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.width, c.height);
        Vector2 s = box.WindowToScreen(c.window);
        EXPECT_NEAR(s.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(s.y, c.expected.y, 0.01f) << c.name;
        Vector2 back = box.ScreenToWindow(s);
        EXPECT_NEAR(back.x, c.window.x, 0.01f) << c.name;
        EXPECT_NEAR(back.y, c.window.y, 0.01f) << c.name;
    }
}

TEST(LetterboxTest, ThePictureFitsAndIsCentred) {
    Letterbox wide = Letterbox::Fit(1280, 1024);
    EXPECT_FLOAT_EQ(wide.Scale(), 0.8f);
    EXPECT_EQ(wide.Viewport(), (engine::Rect{352, 0, 576, 1024}));
    Letterbox tall = Letterbox::Fit(720, 2000);
    EXPECT_EQ(tall.Viewport(), (engine::Rect{0, 360, 720, 1280}));
    // A point on a bar lies outside the logical screen.
    EXPECT_LT(wide.WindowToScreen({100, 500}).x, 0.f);
    EXPECT_LT(tall.WindowToScreen({10, 1900}).y, 0.f);
    // A degenerate window does not divide by zero.
    Letterbox none = Letterbox::Fit(0, 0);
    EXPECT_GT(none.Scale(), 0.f);
}

TEST(LetterboxTest, MousePointsOfAHighDpiWindowLandOnTheSameLogicalPixel) {
    // A 450 x 800 point window with twice the pixels: a click at a point maps
    // where the same click maps in a 1:1 window.
    engine::SdlInput lowDpi, highDpi;
    lowDpi.SetGeometry(450, 800, 450, 800, Letterbox::Fit(450, 800));
    highDpi.SetGeometry(450, 800, 900, 1600, Letterbox::Fit(900, 1600));
    for (Vector2 p : {Vector2{0, 0}, Vector2{225, 325}, Vector2{449, 799}}) {
        Vector2 a = lowDpi.WindowPointToScreen(p.x, p.y), b = highDpi.WindowPointToScreen(p.x, p.y);
        EXPECT_NEAR(a.x, b.x, 0.8f);
        EXPECT_NEAR(a.y, b.y, 0.8f);
    }
    // The pixel's middle: the top-left pixel of a 1:1 window is logical (0.5, 1279.5).
    engine::SdlInput same;
    same.SetGeometry(720, 1280, 720, 1280, Letterbox::Fit(720, 1280));
    EXPECT_EQ(same.WindowPointToScreen(0, 0), (Vector2{0.5f, 1279.5f}));
}

}  // namespace

// A window asked for larger than the display opens whole on it, its shape kept.
TEST(LetterboxTest, AWindowLargerThanTheDisplayIsMadeToFit) {
    struct Case {
        int w, h, areaW, areaH;
        float fitW, fitH;
    };
    const Case cases[] = {
        {450, 800, 1920, 1040, 450, 800},     // fits: as asked
        {1080, 1920, 1920, 1040, 585, 1040},  // too tall: the height decides
        {2000, 1000, 1280, 1040, 1280, 640},  // too wide: the width decides
        {720, 1280, 720, 1280, 720, 1280},    // exactly the area
        {1080, 1920, 0, 0, 1080, 1920},       // no display known: as asked
        {1080, 1920, 1920, -40, 1080, 1920},
    };
    for (const Case& c : cases) {
        const engine::Vector2 fit = engine::Letterbox::FitWindow(c.w, c.h, c.areaW, c.areaH);
        EXPECT_FLOAT_EQ(fit.x, c.fitW) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
        EXPECT_FLOAT_EQ(fit.y, c.fitH) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
    }
}
