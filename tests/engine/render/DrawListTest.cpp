/*
 * Builds small scenes and checks the flat list of commands that DrawList::Build makes from them:
 * which objects appear, in what order, and with which screen geometry, clip and parameters. The
 * fixture supplies a main camera, and its helpers make canvases and image boxes. Names reduces a
 * fresh list to object names for the order tests, while Find picks out one command for the
 * geometry tests. The expected numbers rest on a 720 by 1280 screen whose centre, (360, 640), is
 * the origin of both overlay canvases and the unmoved camera.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
}

class DrawListTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so its world is there when the camera is
    // added.
    DrawListTest() { GameObject::Create("Main Camera")->AddComponent<Camera>(); }

    GameObject* Canvas_(const std::string& name, RenderMode mode, int order) {
        auto* g = GameObject::CreateUI(name);
        auto* c = g->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        return g;
    }
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        auto* g = GameObject::CreateUI(name, &parent->transform());
        g->rectTransform()->SetSizeDelta(size);
        g->transform().SetLocalPosition(pos);
        g->AddComponent<Image>();
        return g;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& c : DrawList::Build(h.world())) out.push_back(c.source->Name());
        return out;
    }
    // Rebuilds the list on each call and returns a pointer into cmds, so the next Find or
    // assignment to cmds leaves earlier pointers dangling. Finish with one command before looking
    // up another.
    const DrawCommand* Find(const std::string& name) {
        cmds = DrawList::Build(h.world());
        for (auto& c : cmds)
            if (c.source->Name() == name) return &c;
        return nullptr;
    }
    engine::testing::Harness h;
    std::vector<DrawCommand> cmds;
};

// The overlay canvases are made in the reverse of their sorting order, so creation order cannot
// produce the expected list. The canvas objects carry no Image and add no command of their own.
TEST_F(DrawListTest, OrderIsCameraThenOverlaysBySortingOrderThenHierarchy) {
    auto* hud2 = Canvas_("Hud2", RenderMode::Overlay, 2);
    Box("Pause", hud2, {0, 0}, {10, 10});
    auto* hud1 = Canvas_("Hud1", RenderMode::Overlay, 1);
    auto* panel = Box("Panel", hud1, {0, 0}, {10, 10});
    Box("Child", panel, {0, 0}, {10, 10});
    Box("Sibling", hud1, {0, 0}, {10, 10});
    auto* grid = Canvas_("GridCanvas", RenderMode::World, 0);
    Box("Holder", grid, {0, 0}, {4.4f, 4.4f});
    auto* back = GameObject::Create("Background");
    back->AddComponent<SpriteRenderer>()->sortingOrder = -1;
    auto* front = GameObject::Create("Front");
    front->AddComponent<SpriteRenderer>()->sortingOrder = 1;

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Background", "Holder", "Front", "Panel", "Child", "Sibling", "Pause"}));
    // Moving Panel takes Child along, and order 0 puts Hud2 before Hud1 with its 1. Pause still
    // follows Front, whose order is 1, because overlays come after the camera's content whatever
    // their numbers.
    panel->transform().SetAsLastSibling();
    hud2->GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Background", "Holder", "Front", "Pause", "Sibling", "Panel", "Child"}));
}

// Each hidden box goes through a different switch: inactive object, disabled Image, zero alpha,
// disabled canvas. UnderOff and InHidden are not switched off themselves, so their absence shows
// that an ancestor's state reaches them.
TEST_F(DrawListTest, InactiveDisabledAndInvisibleThingsAreNotDrawn) {
    auto* hud = Canvas_("Hud", RenderMode::Overlay, 0);
    auto* off = Box("Off", hud, {0, 0}, {10, 10});
    Box("UnderOff", off, {0, 0}, {10, 10});
    off->SetActive(false);
    Box("Disabled", hud, {0, 0}, {10, 10})->GetComponent<Image>()->SetEnabled(false);
    Box("Clear", hud, {0, 0}, {10, 10})->GetComponent<Image>()->color.a = 0;
    Box("Shown", hud, {0, 0}, {10, 10});
    auto* hidden = Canvas_("Hidden", RenderMode::Overlay, 0);
    Box("InHidden", hidden, {0, 0}, {10, 10});
    hidden->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Names(), std::vector<std::string>{"Shown"});
}

TEST_F(DrawListTest, OverlayPixelsAndWorldUnitsLandOnTheScreen) {
    auto* hud = Canvas_("Hud", RenderMode::Overlay, 0);
    // Overlay positions count y upwards from the screen centre, draw commands count it down from
    // the top: 590 up from 640 gives a centre at y 50, and the 100 pixel box covers 0 to 100.
    Box("Banner", hud, {0, 590}, {100, 100});
    const DrawCommand* c = Find("Banner");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, DrawKind::Shape);
    ExpectNear(c->corners[0], {310, 0}, "top-left");
    ExpectNear(c->corners[2], {410, 100}, "bottom-right");
    ExpectNear(c->center, {360, 50}, "centre");

    auto* piece = GameObject::Create("Piece");
    piece->transform().SetPosition({4.4f, 4.4f, 0});
    auto* sr = piece->AddComponent<SpriteRenderer>();
    sr->size = {4.4f, 4.4f};
    sr->shape = ImageShape::RoundedRectangle;
    sr->cornerRadius = 0.5f;
    // The camera shows 36 world units over 1280 pixels, about 35.56 pixels a unit, so 4.4 units
    // make about 156.4 pixels. That is both the piece's side and its distance from the centre on
    // each axis.
    float px = 4.4f * 1280 / 36;
    c = Find("Piece");
    ASSERT_TRUE(c);
    ExpectNear(c->center, {360 + px, 640 - px}, "world centre");
    ExpectNear(c->size, {px, px}, "world size");
    EXPECT_NEAR(c->cornerRadius, 0.5f * 1280 / 36, 1e-3f);
    EXPECT_NEAR(c->rotation, 0, 1e-4f);

    piece->transform().SetEulerAngles({0, 0, 90});  // counter-clockwise in the world
    c = Find("Piece");
    EXPECT_NEAR(c->rotation, -90, 1e-3f);  // so counter-clockwise on the screen as well
    // corners[0] stays the shape's own top-left corner, not the one at the top left of the screen:
    // the quarter turn takes it to the lower left, half a side left of and below the centre.
    ExpectNear(c->corners[0], {360 + px / 2, 640 - px / 2}, "turned top-left");

    // Following the camera.
    Camera::Main()->transform().SetPosition({4.4f, 4.4f, -10});
    c = Find("Piece");
    ExpectNear(c->center, {360, 640}, "camera-centred");
}

TEST_F(DrawListTest, MasksClipTheirDescendants) {
    auto* hud = Canvas_("Hud", RenderMode::Overlay, 0);
    auto* view = Box("Viewport", hud, {0, 0}, {400, 200});
    view->AddComponent<RectMask>();
    auto* content = Box("Content", view, {0, 0}, {400, 1000});
    auto* inner = Box("InnerView", content, {0, 0}, {100, 100});
    inner->AddComponent<RectMask>();
    Box("Deep", inner, {80, 0}, {100, 100});
    cmds = DrawList::Build(h.world());
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_FALSE(cmds[0].clipped);  // the mask's own picture
    ASSERT_TRUE(cmds[1].clipped);
    // The viewport is centred on (360, 640), so its clip starts at 360 - 200 = 160 and 640 - 100 =
    // 540. InnerView, the third command, has this same clip because its own mask acts on its
    // descendants and not on itself.
    EXPECT_EQ(cmds[1].clip, (Rect{160, 540, 400, 200}));
    EXPECT_EQ(cmds[2].clip, (Rect{160, 540, 400, 200}));
    EXPECT_EQ(cmds[3].clip, (Rect{310, 590, 100, 100}));  // the two masks intersected
}

TEST_F(DrawListTest, TextAndSpritesCarryTheirParameters) {
    // A 64 x 32 PNG (only the header matters here).
    auto root = h.DataDir() / "res";
    std::filesystem::create_directories(root / "UI");
    {
        // The inner scope closes the file, and so flushes it, before it is loaded. Width and
        // height are big-endian numbers from byte 16 on: 0, 0, 0, 64 and 0, 0, 0, 32.
        std::ofstream png(root / "UI" / "Star.png", std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0,  0, 0, 13, 'I', 'H', 'D',
                                      'R',  0,   0,   0,   64,   0,    0,    0,    32, 8, 6, 0,  0,   0};
        png.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    std::ofstream(root / "UI" / "Broken.png") << "GIF89a";
    Resources::SetRoot(root);
    auto tex = Resources::Load<Texture>("UI/Star");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 64);
    EXPECT_EQ(tex->Height(), 32);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Star")->GetTexture(), tex);  // one texture per path
    EXPECT_EQ(Resources::Load<Texture>("UI/Broken"), nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "UI/Broken"));

    auto* hud = Canvas_("Hud", RenderMode::Overlay, 0);
    auto* star = Box("Star", hud, {0, 0}, {64, 32});
    // The sprite's rect counts y from the bottom of the texture: 8 + 24 reaches the full height of
    // 32, so measured from the top it starts at 32 - 8 - 24 = 0.
    star->GetComponent<Image>()->sprite = Sprite::Create(tex, {0, 8, 32, 24});
    auto* label = GameObject::CreateUI("Label", &hud->transform());
    label->rectTransform()->SetSizeDelta({200, 50});
    // The scale doubles the 200 by 50 rect as well as the font size of 20, which gives 400 by 100
    // and 40 in the command.
    label->transform().SetLocalScale({2, 2, 1});
    auto* text = label->AddComponent<Text>();
    text->text = "Nível 1";
    text->fontSize = 20;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::Hex(0x336699);

    const DrawCommand* s = Find("Star");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, DrawKind::Image);
    EXPECT_EQ(s->texture, tex);
    EXPECT_EQ(s->sourceRect, (Rect{0, 0, 32, 24}));  // y measured from the texture's top
    const DrawCommand* t = Find("Label");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind, DrawKind::Text);
    EXPECT_EQ(t->text, "Nível 1");
    EXPECT_FLOAT_EQ(t->fontSize, 40);  // scaled with the object
    EXPECT_TRUE(t->bold);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->color, Color::Hex(0x336699));
    ExpectNear(t->size, {400, 100}, "text rect");
}

TEST_F(DrawListTest, ParticlesAreDrawnWhereTheyAre) {
    auto* fx = GameObject::Create("PartClique");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 3;
    // Play emits the burst at once, and no time passes before the list is built, so the checked
    // particle is still at the emitter's position.
    ps->Play();
    cmds = DrawList::Build(h.world());
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, DrawKind::Particle);
    ExpectNear(cmds[0].center, {360, 640}, "particle at the origin");
    EXPECT_NEAR(cmds[0].size.x, ps->startSize * 1280 / 36, 1e-3f);
}

TEST(CameraTest, ScreenAndWorldConvertBothWays) {
    engine::testing::Harness h;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    // Screen points of the camera count y upwards from the bottom left, unlike draw commands. Half
    // the view is 18 units high and 18 * 720 / 1280 = 10.125 units wide.
    EXPECT_EQ(cam->ScreenToWorldPoint({360, 640, 0}), (Vector3{0, 0, 0}));
    EXPECT_EQ(cam->ScreenToWorldPoint({720, 1280, 0}), (Vector3{10.125f, 18, 0}));  // top-right
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 0}), (Vector3{-10.125f, -18, 0}));     // bottom-left
    Vector3 w{3.3f, -7.1f, 0};
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
