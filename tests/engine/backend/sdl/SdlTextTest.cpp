#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

using namespace sdltest;
using engine::DrawCommand;
using engine::SdlText;
using engine::TextAnchor;

namespace {

// The size argument is the font size; w and h give the box. Whatever is not set here keeps
// DrawCommand's default, and tests switch on bestFit, richText or source afterwards.
DrawCommand TextIn(float w, float h, const std::string& text, float size, TextAnchor anchor = TextAnchor::UpperLeft) {
    DrawCommand c;
    c.kind = engine::DrawKind::Text;
    c.size = {w, h};
    c.text = text;
    c.fontSize = size;
    c.alignment = anchor;
    return c;
}

// Pieces on one line share the same y, so the size of the set is the number of lines that hold
// text. A blank line has no piece and is not counted.
std::set<float> LineTops(const SdlText::Layout& l) {
    std::set<float> ys;
    for (auto& p : l.pieces) ys.insert(p.y);
    return ys;
}

class SdlTextTest : public ::testing::Test {
protected:
    SdlWorld sdl;
    // Bound from sdl, so it must stay declared after it: members are initialised in declaration
    // order.
    SdlText& text = sdl.backend().Painter().Text();
};

TEST_F(SdlTextTest, LongTextWrapsAtWordsAndLineBreaksStartNewLines) {
    auto one = text.LayoutFor(TextIn(600, 200, "Tap the square", 28), 1.f);
    EXPECT_EQ(LineTops(one).size(), 1u);
    auto wrapped = text.LayoutFor(TextIn(160, 400, "Tap the square to turn it around", 28), 1.f);
    EXPECT_GE(LineTops(wrapped).size(), 3u);
    for (auto& p : wrapped.pieces) EXPECT_NE(p.text.front(), ' ') << "a line does not start with a space";
    auto broken = text.LayoutFor(TextIn(600, 400, "one\ntwo\n\nfour", 28), 1.f);
    EXPECT_EQ(LineTops(broken).size(), 3u);  // the empty line keeps its place, holding no piece
    auto tops = LineTops(broken);
    EXPECT_GT(*tops.rbegin() - *tops.begin(), 2.5f * 28);
}

TEST_F(SdlTextTest, AlignmentPlacesTheLineInItsBox) {
    auto left = text.LayoutFor(TextIn(600, 100, "Hi", 28, TextAnchor::UpperLeft), 1.f);
    auto centre = text.LayoutFor(TextIn(600, 100, "Hi", 28, TextAnchor::MiddleCenter), 1.f);
    auto right = text.LayoutFor(TextIn(600, 100, "Hi", 28, TextAnchor::LowerRight), 1.f);
    ASSERT_EQ(left.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(left.pieces[0].x, 0.f);
    EXPECT_FLOAT_EQ(left.pieces[0].y, 0.f);
    // x is the left edge of the piece, so a centred one starts at 300 less half its width: a start
    // between 250 and 300 means "Hi" is less than 100 wide.
    EXPECT_GT(centre.pieces[0].x, 250.f);
    EXPECT_LT(centre.pieces[0].x, 300.f);
    EXPECT_GT(centre.pieces[0].y, 10.f);
    EXPECT_GT(right.pieces[0].x, 550.f);
    EXPECT_GT(right.pieces[0].y, centre.pieces[0].y);
}

TEST_F(SdlTextTest, BestFitTakesTheLargestSizeThatFits) {
    auto c = TextIn(200, 40, "A rather long sentence", 14);
    c.bestFit = true;
    c.minFontSize = 8;
    c.maxFontSize = 60;
    auto fitted = text.LayoutFor(c, 1.f);
    // Strictly above the minimum of 8, so the size was really searched for and is not just the
    // lower limit. The fontSize of 14 does not cap it either, as the short text below shows.
    EXPECT_GT(fitted.px, 8);
    EXPECT_LT(fitted.px, 30);
    EXPECT_EQ(LineTops(fitted).size(), 1u);
    // A short text grows until its line fills the height...
    c.text = "A";
    int single = text.LayoutFor(c, 1.f).px;
    EXPECT_GT(single, fitted.px);
    EXPECT_LE(single, 40);
    // ...and with room to spare up to the largest allowed.
    c.size = {400, 400};
    // A 400 x 400 box has room for more than 60, so only maxFontSize can stop the growth and the
    // result is exact.
    EXPECT_EQ(text.LayoutFor(c, 1.f).px, 60);
}

TEST_F(SdlTextTest, RichTextTagsChangeWeightAndColourOnlyWhenOn) {
    auto c = TextIn(1000, 100, "Get <b>three</b> <color=#ff0000>stars</color>", 28);
    auto plain = text.LayoutFor(c, 1.f);
    // With rich text off the tags are ordinary characters, and the 1000 wide box holds them on one
    // line in one piece.
    ASSERT_EQ(plain.pieces.size(), 1u);
    EXPECT_NE(plain.pieces[0].text.find("<b>"), std::string::npos);
    c.richText = true;
    auto rich = text.LayoutFor(c, 1.f);
    // Joining the pieces in order proves both that the tags are gone and that the spaces around
    // them survive the split.
    std::string joined;
    bool sawBold = false, sawRed = false;
    for (auto& p : rich.pieces) {
        joined += p.text;
        sawBold |= p.bold && p.text.find("three") != std::string::npos;
        sawRed |= p.ownColor && p.color == engine::Color::Hex(0xff0000) && p.text.find("stars") != std::string::npos;
    }
    EXPECT_EQ(joined, "Get three stars");
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawRed);
    // Pieces follow each other on the line.
    for (size_t i = 1; i < rich.pieces.size(); ++i) EXPECT_GT(rich.pieces[i].x, rich.pieces[i - 1].x);
}

TEST_F(SdlTextTest, ATextThatChangesEveryFrameDoesNotFillTheCache) {
    const engine::Vector2 quad[4] = {{0, 0}, {300, 0}, {300, 40}, {0, 40}};
    auto still = TextIn(300, 40, "Score", 28);
    // Each round draws one text seen before and one never seen again, 601 different texts by the
    // end.
    for (int i = 0; i < 600; ++i) {
        text.Draw(still, quad, 1.f);
        text.Draw(TextIn(300, 40, "Frame " + std::to_string(i), 28), quad, 1.f);
        text.EndFrame();
    }
    // What went unused is dropped, what is drawn every frame stays.
    EXPECT_LE(text.CachedTextures(), SdlText::kKeepFrames + 62);
    // The limit depends on how many frames an unused entry is kept, not on how many texts were
    // ever drawn.
    EXPECT_LE(text.CachedLayouts(), SdlText::kKeepFrames + 62);
    size_t before = text.CachedTextures();
    // Only the steady text is drawn now, so the leftover "Frame" entries grow old and the count
    // falls, but not below the one still in use.
    for (int i = 0; i < 300; ++i) {
        text.Draw(still, quad, 1.f);
        text.EndFrame();
    }
    EXPECT_LT(text.CachedTextures(), before);
    EXPECT_GE(text.CachedTextures(), 1u);
}

// Resizing the window through many sizes opens a font file for each; the
// sizes no longer used are closed, and one needed again opens again.
TEST_F(SdlTextTest, FontSizesNotUsedForAWhileAreClosed) {
    const engine::Vector2 quad[4] = {{0, 0}, {300, 0}, {300, 40}, {0, 40}};
    for (int px = 10; px <= 40; ++px) {
        text.Draw(TextIn(300, 40, "Level 1-4", static_cast<float>(px)), quad, 1.f);
        text.EndFrame();
    }
    EXPECT_GE(text.OpenFonts(), 31u);
    for (std::uint64_t i = 0; i < SdlText::kKeepFrames + 61; ++i) {
        text.Draw(TextIn(300, 40, "Level 1-4", 40), quad, 1.f);
        text.EndFrame();
    }
    EXPECT_LE(text.OpenFonts(), 1u);
    const auto& layout = text.LayoutFor(TextIn(300, 40, "Moves 0", 28), 1.f);
    EXPECT_EQ(layout.px, 28);
    EXPECT_FALSE(layout.pieces.empty()) << "a closed size opens again";
    EXPECT_GE(text.OpenFonts(), 1u);
}

// A window that rests after a resize presents no frames: the sizes it no
// longer uses are closed by the clock.
TEST_F(SdlTextTest, OnAStillScreenUnusedFontSizesCloseWithTime) {
    const engine::Vector2 quad[4] = {{0, 0}, {300, 0}, {300, 40}, {0, 40}};
    text.Tick(100);
    for (int px = 10; px <= 40; ++px) text.Draw(TextIn(300, 40, "Level 1-4", static_cast<float>(px)), quad, 1.f);
    EXPECT_GE(text.OpenFonts(), 31u);
    text.Tick(100 + SdlText::kFontKeepSeconds / 2);
    EXPECT_GE(text.OpenFonts(), 31u) << "not yet";
    text.Draw(TextIn(300, 40, "Moves 3", 22), quad, 1.f);  // a new text at a size in use
    text.Tick(100 + SdlText::kFontKeepSeconds + 1);
    EXPECT_EQ(text.OpenFonts(), 1u) << "the size used since";
}

TEST_F(SdlTextTest, AnUnchangedScreenMakesNoNewTextures) {
    engine::SceneManager::Register("TextScreen", [](engine::Scene&) {
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < 8; ++i) {
            auto* label = engine::GameObject::CreateUI("Label", &canvas->transform());
            label->rectTransform()->SetSizeDelta({400, 60});
            label->transform().SetLocalPosition({0, 300.f - 80.f * static_cast<float>(i), 0});
            auto* t = label->AddComponent<engine::Text>();
            t->text = "Line " + std::to_string(i) + (i % 2 ? " <b>bold</b>" : "");
            t->supportRichText = true;
            // Sizes run from 24 to 38, so no two labels can share a texture by having the same
            // text and size.
            t->fontSize = 24 + 2 * i;
        }
    });
    sdl.Load("TextScreen");
    sdl.Step(3);
    sdl.Read();  // offscreen frames are drawn only when read back
    size_t settled = text.CachedTextures();
    // Guards the comparison below, which would also hold if no text had been drawn at all.
    EXPECT_GT(settled, 5u);
    sdl.Step(5);
    sdl.Read();
    EXPECT_EQ(text.CachedTextures(), settled);
}

TEST_F(SdlTextTest, ATextGrowingEveryFrameIsDrawnFromAFewSizes) {
    auto* zoom = engine::GameObject::Create("Zoom");
    for (int i = 0; i <= 40; ++i) {
        float size = 20.f + static_cast<float>(i);  // a scale tween: a new pixel size every frame
        auto cmd = TextIn(size * 4, size * 1.5f, "Great!", size);
        // The same source in every frame ties the commands together as one text that changes size.
        cmd.source = zoom;
        // The box grows with the font, from 80 x 30 at size 20 to 240 x 90 at size 60, so only the
        // scale differs between frames.
        const engine::Vector2 quad[4] = {{0, 0}, {size * 4, 0}, {size * 4, size * 1.5f}, {0, size * 1.5f}};
        text.Draw(cmd, quad, 1.f);
        text.EndFrame();
    }
    EXPECT_LE(text.CachedTextures(), 12u) << "ladder sizes from 20 to 60 px, not one per pixel";
    // Held still, it is drawn at its own size again: one more texture.
    size_t during = text.CachedTextures();
    // The same box and size as the last step of the loop above (60 * 4 by 60 * 1.5), so the growth
    // simply stops.
    auto still = TextIn(240, 90, "Great!", 60);
    still.source = zoom;
    const engine::Vector2 quad[4] = {{0, 0}, {240, 0}, {240, 90}, {0, 90}};
    for (int i = 0; i < 30; ++i) {
        text.Draw(still, quad, 1.f);
        text.EndFrame();
    }
    // An exact count: one texture is added at the final size, and those made during the growth
    // must outlast these 30 frames.
    EXPECT_EQ(text.CachedTextures(), during + 1);
    EXPECT_EQ(text.LayoutFor(still, 1.f).px, 60);
}

// A large star over a see-through circle on a card, as the level map's
// popup drew it: the frame read back (and so every screenshot) is opaque
// all over. It was not: the circle's triangles left an alpha of 253 around
// the rectangle in its middle, which a picture viewer showed as a box.
TEST_F(SdlTextTest, ATextOverASeeThroughShapeLeavesNoBoxInTheFrame) {
    engine::SceneManager::Register("StarOnGlow", [](engine::Scene&) {
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto add = [&](const char* name, engine::Vector2 size) {
            auto* o = engine::GameObject::CreateUI(name, &canvas->transform());
            o->rectTransform()->SetSizeDelta(size);
            return o;
        };
        add("Card", {720, 1280})->AddComponent<engine::Image>()->color = engine::Color::Hex(0xFDF8EE);
        auto* glow = add("Glow", {260, 260})->AddComponent<engine::Image>();
        glow->shape = engine::ImageShape::Circle;
        glow->color = engine::Color{0.99f, 0.8f, 0.3f, 0.25f};
        auto* star = add("Star", {195, 195})->AddComponent<engine::Text>();
        star->text = "\u2605";
        star->fontSize = 150;
        star->bold = true;
        star->alignment = TextAnchor::MiddleCenter;
        star->color = engine::Color{1.f, 0.8f, 0.2f, 1.f};
    });
    sdl.Load("StarOnGlow");
    sdl.Step(3);
    Frame frame = sdl.Read();
    int seeThrough = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < frame.rgba.size(); i += 4) seeThrough += frame.rgba[i] != 255 ? 1 : 0;
    EXPECT_EQ(seeThrough, 0);
    // The glow itself shows, one colour inside and outside the text's box.
    EXPECT_TRUE(Near(frame.At(360 - 115, 640), frame.At(360, 640 - 80), 2))
        << frame.At(360 - 115, 640) << " " << frame.At(360, 640 - 80);
    // Both samples above lie within the glow's radius of 130. The star's box reaches 97.5 from the
    // centre, so 115 to the left is outside it and 80 up is inside. This last check makes sure
    // they match as glow and not as two patches of bare card.
    EXPECT_FALSE(Near(frame.At(360 - 115, 640), Hex(0xFDF8EE), 4));
}

}  // namespace
