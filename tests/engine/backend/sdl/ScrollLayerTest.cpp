// A scrolled view's content copied from a picture of itself while it only
// moves: the window shows the same pixels as when every command is drawn,
// and a change inside the content shows at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/ScrollLayer.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

namespace {

using sdltest::SdlWorld;

// Window pixels per step of the glide.
constexpr float kWholeStep = 5.f;

// Builds the scene the glides run on: a masked view of 640 by 900 holding content 3000 tall, so
// most of the content is clipped at any moment. The bar is a child of the canvas, not of the
// content, and stays still while the content moves beneath it.
void RegisterMapScreen() {
    engine::SceneManager::Register("Map", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->backgroundColor = engine::Color::Hex(0x202830);
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* view = engine::GameObject::CreateUI("View", &canvas->transform());
        view->rectTransform()->SetSizeDelta({640, 900});
        view->AddComponent<engine::RectMask>();
        auto* content = engine::GameObject::CreateUI("Content", &view->transform());
        content->rectTransform()->SetSizeDelta({640, 3000});
        auto add = [](engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                      unsigned colour, engine::ImageShape shape) {
            return sdltest::AddShape(parent, name, at, size, colour, shape, 10);
        };
        auto& c = content->transform();
        // Six regions 500 tall and 500 apart tile the 3000 units of content without a gap, each in
        // its own shade, so a picture copied to the wrong height shows up as wrong pixels at the
        // seams.
        for (int i = 0; i < 6; ++i)
            add(c, "Region" + std::to_string(i), {0, -1250.f + 500.f * static_cast<float>(i)}, {640, 500},
                0x305080 + 0x101008 * static_cast<unsigned>(i), engine::ImageShape::Rectangle);
        // Steps of 12.3 and 71.7 put the circles at varying fractions of a pixel, which exercises
        // their smoothed edges.
        for (int i = 0; i < 40; ++i)
            add(c, "Dot" + std::to_string(i),
                {-250.f + 12.3f * static_cast<float>(i), -1400.f + 71.7f * static_cast<float>(i)}, {36, 36},
                0xf0c030 + static_cast<unsigned>(i) * 0x010203, engine::ImageShape::Circle);
        for (int i = 0; i < 8; ++i) {
            add(c, "Card" + std::to_string(i), {150.f, -1200.f + 330.f * static_cast<float>(i)}, {90, 70}, 0x40c080,
                engine::ImageShape::RoundedRectangle);
            auto* label = engine::GameObject::CreateUI("Label" + std::to_string(i), &c);
            label->rectTransform()->SetSizeDelta({200, 50});
            label->transform().SetLocalPosition({-120.f, -1150.f + 330.f * static_cast<float>(i), 0});
            // Names count from 0 and texts from 1: Label1 reads "World 2", the text one of the
            // changes below replaces.
            label->AddComponent<engine::Text>()->text = "World " + std::to_string(i + 1);
        }
        // Drawn over the view's top edge, after it.
        add(canvas->transform(), "Bar", {0, 430}, {720, 80}, 0x802040, engine::ImageShape::Rectangle);
    });
}

// The first flag chooses between painting just what changed and painting whole frames; the second
// turns copying from the kept picture on. With the second off, a glide gives the reference the
// copied one is compared with.
engine::SdlBackendOptions Window(bool onlyChanges, bool keepPicture) {
    engine::SdlBackendOptions o;
    o.sound = false;
    o.redrawOnlyChanges = onlyChanges;
    o.keepScrolledPicture = keepPicture;
    return o;
}

std::vector<std::uint8_t> WindowPixels(SdlWorld& w) { return sdltest::WindowPixels(w.backend()); }

// The result is dereferenced unchecked, so the name must belong to an object in the loaded scene.
engine::GameObject& Find(const std::string& name) { return *engine::GameObject::Find(name); }

// Sets the position outright rather than adding to it, so calls do not build on each other.
void MoveContent(float y) { Find("Content").transform().SetLocalPosition({0, y, 0}); }

// One script of a glide: the window's pixels after each frame, the pixels
// each frame painted, and the frames copied from the picture.
struct Glide {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::int64_t> painted;
    // Stays 0 when the backend has no layer, as well as when the layer copied nothing.
    std::uint64_t copied = 0;
};

// Loads a fresh world for each call, so a change made by one glide cannot reach the next. The
// callback gets the frame's index, from 0.
Glide GlideOn(const engine::SdlBackendOptions& options, float step, int frames,
              const std::function<void(int)>& during = {}) {
    RegisterMapScreen();
    SdlWorld sdl(options);
    sdl.Load("Map");
    // Lets the scene settle before the glide. The copied count read at the end is not reset here,
    // so 60 copies in a glide of 60 frames also means that these still frames are not counted.
    for (int i = 0; i < 5; ++i) sdl.Step();
    Glide g;
    // Steps are given in window pixels and positions in logical ones. At a scale of 0.625, one
    // window pixel is 1.6 logical pixels, and a step of 5 becomes 8.
    const float perPixel = 1.f / sdl.backend().CurrentLetterbox().Scale();
    for (int i = 0; i < frames; ++i) {
        // The position comes from the frame's index instead of a running sum, so rounding does not
        // build up and two glides with the same step visit the same positions.
        MoveContent(-step * perPixel * static_cast<float>(i + 1));
        // The change happens after the move and before the step, so this very frame must already
        // show it.
        if (during) during(i);
        sdl.Step();
        g.frames.push_back(WindowPixels(sdl));
        g.painted.push_back(sdl.backend().DrawnPixels());
    }
    if (const auto* layer = sdl.backend().Layer()) g.copied = layer->FramesCopied();
    return g;
}

size_t BytesThatDiffer(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    // Buffers of different sizes count as wholly different, which makes a size mismatch fail the
    // comparison instead of reading past the shorter one.
    if (a.size() != b.size()) return a.size() + b.size();
    size_t n = 0;
    // A difference equal to the tolerance still passes; 0 demands identical bytes.
    for (size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > tolerance ? 1 : 0;
    return n;
}

TEST(ScrollLayerTest, AGlideCopiedFromThePictureIsTheDrawnOnePixelForPixel) {
    for (bool onlyChanges : {true, false}) {
        SCOPED_TRACE(onlyChanges ? "painting what changed" : "whole frames (a GPU's)");
        // Across the band's end too: 900 logical pixels of view, 60 steps of 8.
        const Glide drawn = GlideOn(Window(onlyChanges, false), kWholeStep, 60);
        const Glide copied = GlideOn(Window(onlyChanges, true), kWholeStep, 60);
        EXPECT_EQ(drawn.copied, 0u);
        // An exact count matters here: with copying quietly turned off, the pixels would still
        // match and the test would prove nothing.
        EXPECT_EQ(copied.copied, 60u) << "frames of the glide copied from the picture";
        for (size_t i = 0; i < drawn.frames.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(BytesThatDiffer(drawn.frames[i], copied.frames[i], 0), 0u);
            // Under a still bar only the view is painted again, where the
            // window keeps its picture; a GPU's frame is painted whole.
            const std::int64_t whole = static_cast<std::int64_t>(copied.frames[i].size() / 4);
            // Four bytes a pixel turn the buffer size into a pixel count. The view covers 640 by
            // 900 of the 720 by 1280 logical screen, about 62 percent, so the bound of 90 percent
            // leaves room yet catches a full repaint.
            if (onlyChanges)
                EXPECT_LT(copied.painted[i], whole * 9 / 10);
            else
                EXPECT_EQ(copied.painted[i], whole);
        }
    }
}

TEST(ScrollLayerTest, AGlideByPartsOfAPixelDiffersOnlyByItsEdgesSmoothing) {
    // A step of 2.3 pixels usually lands the content between whole pixels, where a copied picture
    // and freshly drawn shapes smooth their edges differently, so exact equality cannot be asked.
    const Glide drawn = GlideOn(Window(true, false), 2.3f, 20);
    const Glide copied = GlideOn(Window(true, true), 2.3f, 20);
    EXPECT_EQ(copied.copied, 20u);
    for (size_t i = 0; i < drawn.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& a = drawn.frames[i];
        const auto& b = copied.frames[i];
        ASSERT_EQ(a.size(), b.size());
        // Half a pixel at most: edges differ, the insides of shapes do not.
        EXPECT_LT(BytesThatDiffer(a, b, 2), a.size() / 25);
        // The count above ignores differences of up to 2 and says nothing of how large the others
        // are. The mean over all bytes covers both: a faint shift across the picture or a few
        // gross errors would raise it.
        double total = 0;
        for (size_t k = 0; k < a.size(); ++k) total += std::abs(int(a[k]) - int(b[k]));
        EXPECT_LT(total / static_cast<double>(a.size()), 1.5);
    }
}

TEST(ScrollLayerTest, AChangeInsideTheContentDuringAGlideShowsAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes look up their objects when called, because the scene does not exist yet when
    // this table is built and is loaded anew for each glide.
    const std::vector<Case> cases = {
        {"recoloured", [] { Find("Dot12").GetComponent<engine::Image>()->color = engine::Color::Hex(0x10e0e0); }},
        {"a text changed", [] { Find("Label1").GetComponent<engine::Text>()->text = "Monde 2"; }},
        {"appeared",
         [] {
             auto* g = engine::GameObject::CreateUI("New", &Find("Content").transform());
             g->rectTransform()->SetSizeDelta({50, 50});
             g->transform().SetLocalPosition({0, -1100, 0});
             g->AddComponent<engine::Image>()->shape = engine::ImageShape::Diamond;
         }},
        {"removed", [] { Find("Card1").SetActive(false); }},
        {"moved inside",
         [] {
             Find("Dot14").transform().SetLocalPosition({100, -400, 0});
         }},
        {"the background", [] { engine::Camera::Main()->backgroundColor = engine::Color::Hex(0x80f040); }},
        // Outside the view, while it glides on.
        {"the bar over the view recoloured",
         [] { Find("Bar").GetComponent<engine::Image>()->color = engine::Color::Hex(0x20f0a0); }},
        {"the bar moved",
         [] {
             Find("Bar").transform().SetLocalPosition({0, 400, 0});
         }},
        {"a shape appeared outside the view",
         [] {
             auto* g = engine::GameObject::CreateUI("Beside", &Find("Canvas").transform());
             g->rectTransform()->SetSizeDelta({60, 60});
             g->transform().SetLocalPosition({0, -560, 0});
             g->AddComponent<engine::Image>()->color = engine::Color::Hex(0xe0e0e0);
         }},
        {"the renderer lost its targets",
         [] {
             // Only the notice is sent. SDL copies the event into its queue, so the local variable
             // may go out of scope before the next step handles it.
             SDL_Event e{};
             e.type = SDL_RENDER_TARGETS_RESET;
             SDL_PushEvent(&e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto during = [&](int i) {
            if (i == 10) c.change();
        };
        // The reference glide makes the same change at the same frame, so the comparison covers
        // the changed picture as well as the moved one.
        const Glide drawn = GlideOn(Window(true, false), kWholeStep, 14, during);
        const Glide copied = GlideOn(Window(true, true), kWholeStep, 14, during);
        // Of 14 frames, at most two may be drawn in full; more would mean that copying did not
        // resume after the change.
        EXPECT_GE(copied.copied, 12u) << "every frame but the changed one";
        // Frame 9 is the last before the change, 10 the one that makes it, and 11 to 13 show that
        // no stale picture comes back.
        for (size_t i = 9; i < drawn.frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(BytesThatDiffer(drawn.frames[i], copied.frames[i], 0), 0u);
        }
    }
}

TEST(ScrollLayerTest, ContentUnderSomethingStillOrTooShortIsDrawnAsAlways) {
    // A still panel drawn under the view: the picture would carry it along.
    const Glide under = GlideOn(Window(true, true), kWholeStep, 6, [](int i) {
        if (i > 0) return;
        auto* g = engine::GameObject::CreateUI("Under", &Find("Canvas").transform());
        g->rectTransform()->SetSizeDelta({200, 200});
        // As first sibling the panel is drawn before the view, beneath the content that glides
        // over it.
        g->transform().SetAsFirstSibling();
        g->AddComponent<engine::Image>()->color = engine::Color::Hex(0xffffff);
    });
    // The panel appears in the glide's first frame and stays, so not one of the six frames may be
    // copied.
    EXPECT_EQ(under.copied, 0u);
}

TEST(ScrollLayerTest, OnlyTheSameDrawingMovedByOneOffsetCounts) {
    engine::DrawCommand a;
    a.kind = engine::DrawKind::Shape;
    a.corners[0] = {10, 10};
    a.corners[1] = {30, 10};
    a.corners[2] = {30, 40};
    a.corners[3] = {10, 40};
    // The centre and size agree with the corners: 10 to 30 across and 10 to 40 up give (20, 25)
    // and 20 by 30.
    a.center = {20, 25};
    a.size = {20, 30};
    engine::DrawCommand b = a;
    // Corners and centre must move together for the command to count as moved: the lower corners
    // go from 10 to 2.5 and the centre from 25 to 17.5.
    for (auto& p : b.corners) p = p + engine::Vector2{0, -7.5f};
    b.center = b.center + engine::Vector2{0, -7.5f};
    EXPECT_TRUE(engine::ScrollLayer::MovedBy(a, b, {0, -7.5f}));
    // The move is a plain shift, but by half a unit more than the offset asked about, so it does
    // not count.
    EXPECT_FALSE(engine::ScrollLayer::MovedBy(a, b, {0, -7.f}));
    engine::DrawCommand c = b;
    c.corners[2].y += 1;  // stretched
    EXPECT_FALSE(engine::ScrollLayer::MovedBy(a, c, {0, -7.5f}));
    // Starting again from the moved copy leaves the colour as the one difference, which alone must
    // be enough to refuse it.
    c = b;
    c.color = engine::Color::Hex(0x123456);
    EXPECT_FALSE(engine::ScrollLayer::MovedBy(a, c, {0, -7.5f}));
}

}  // namespace
