// The Sandbox: one screen that shows every piece of the engine at work (a
// picture, texts, a button, a toggle, a scroll view, a world object that a
// tap turns, sound and sparks). Layout numbers are logical pixels measured
// from the top-left of the 720 x 1280 screen, turned into canvas positions
// (centre origin, y up) by At().
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/TapGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/sandbox/SandboxControls.h"
#include "game/sandbox/SandboxSquare.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

using namespace engine;

namespace {

// SceneKit has its own kPanel, kInk and kMuted; this screen uses the colours below and calls the
// SceneKit helpers by their qualified names.
const Color kBackground = Color::Hex(0x1D2433);
const Color kPanel = Color::Hex(0x151B27);
const Color kInk = Color::Hex(0xF4F1EA);
const Color kMuted = Color::Hex(0xA9B4C8);
const Color kBlue = Color::Hex(0x3D8BFD);
const Color kGreen = Color::Hex(0x35C48B);
const Color kRed = Color::Hex(0xE8505B);
const Color kYellow = Color::Hex(0xF6C344);
const Color kItemA = Color::Hex(0x2E3A52);
const Color kItemB = Color::Hex(0x27324A);

// A screen position (top-left origin, y down) as an overlay canvas position.
Vector3 At(float x, float y) { return {x - 360.f, 640.f - y, 0}; }

// The parent is dereferenced, so it must not be null. At() gives positions for direct children of
// the canvas; deeper children pass an offset from their parent instead. The z of the position is
// dropped.
GameObject* Ui(const std::string& name, Transform* parent, Vector3 pos, Vector2 size) {
    return SceneKit::AddRect(*parent, name, pos.xy(), size);
}

Text* Label(const std::string& name, Transform* parent, Vector3 pos, Vector2 size, const std::string& text,
            int fontSize, Color colour, bool bold = false, TextAnchor anchor = TextAnchor::MiddleCenter) {
    return SceneKit::AddText(*parent, name, text, pos.xy(), size, fontSize, colour, bold, anchor);
}

// Returns the image rather than its object, so a caller can adjust it or reach gameObject() to add
// a Button or Toggle beside it.
Image* Shape(const std::string& name, Transform* parent, Vector3 pos, Vector2 size, Color colour,
             ImageShape shape = ImageShape::RoundedRectangle, float radius = 0) {
    auto* img = SceneKit::AddPanel(*parent, name, pos.xy(), size, colour, shape, radius)->GetComponent<Image>();
    img->raycastTarget = true;  // the sandbox's shapes take touches
    return img;
}

void BuildSquare() {
    // 4.4 world units, like a board piece; at (540, 320) on screen.
    GameObject* square = GameObject::Create("Square");
    // 35.5556 is pixels per world unit, 1280 / 36. Screen (540, 320) lies 180 right of and 320
    // above the centre, which gives about (5.06, 9.0).
    square->transform().SetPosition({180.f / 35.5556f, 320.f / 35.5556f, 0});
    auto* body = square->AddComponent<SpriteRenderer>();
    body->shape = ImageShape::RoundedRectangle;
    body->size = {4.2f, 4.2f};
    body->cornerRadius = 0.6f;
    body->color = kInk;
    // The touch area is 0.1 larger on each side than the 4.2 body that is drawn.
    square->AddComponent<BoxCollider2D>()->size = {4.4f, 4.4f};
    square->AddComponent<TapGesture>();
    // One coloured marker per side, so the turn shows.
    struct Marker {
        const char* name;
        Vector3 pos;
        Color colour;
    };
    const Marker markers[] = {{"Right", {1.3f, 0, 0}, kRed},
                              {"Down", {0, -1.3f, 0}, kBlue},
                              {"Left", {-1.3f, 0, 0}, kGreen},
                              {"Up", {0, 1.3f, 0}, kYellow}};
    // The markers are children of the square, so they turn with it; their sorting order keeps them
    // in front of the body.
    for (const auto& m : markers) {
        GameObject* g = GameObject::Create(m.name, &square->transform());
        g->transform().SetLocalPosition(m.pos);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->shape = ImageShape::Circle;
        r->size = {1.1f, 1.1f};
        r->color = m.colour;
        r->sortingOrder = 1;
    }
    // The sparks are a separate root object, so the square's turn doesn't turn them. Their
    // position is copied once, which is why the square has to be placed first.
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition(square->transform().Position());
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 14;
    ps->startSpeed = 7.f;
    ps->startLifetime = 0.45f;
    ps->startSize = 0.55f;
    ps->startColor = kYellow;
    ps->seed = 7;

    auto* turner = square->AddComponent<SandboxSquare>();
    auto* audio = square->AddComponent<AudioSource>();
    turner->sound = audio;
    turner->blip = Resources::Load<AudioClip>("Audio/Sandbox/Blip");
    turner->sparks = ps;
}

// Nests three levels: the view draws the panel and scrolls, the viewport cuts at its edges, and
// the content carries the items. The ScrollRect gets its two references last, once both objects
// exist.
void BuildScrollView(Transform* canvas) {
    // A panel of 600 x 440 from y = 740 to 1180; its list is taller and is cut at the panel.
    GameObject* view = Ui("ScrollView", canvas, At(360, 960), {600, 440});
    auto* panel = view->AddComponent<Image>();
    panel->color = kPanel;
    panel->shape = ImageShape::RoundedRectangle;
    panel->cornerRadius = 18;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;

    GameObject* viewport = Ui("Viewport", &view->transform(), {0, 0, 0}, {600, 440});
    viewport->AddComponent<RectMask>();

    constexpr int kItems = 12;
    constexpr float kPitch = 96, kItemHeight = 80, kPad = 20;
    // Twelve items need 2 * 20 + 96 * 11 + 80 = 1176 pixels, against 440 in the viewport. The last
    // item counts its height only, since no gap of 16 follows it.
    float height = kPad * 2 + kPitch * (kItems - 1) + kItemHeight;
    // With the pivot at the top, y = 220 (half of the viewport's 440) makes the list start at the
    // viewport's upper edge.
    GameObject* content = Ui("Content", &viewport->transform(), {0, 220, 0}, {600, height});
    content->rectTransform()->SetPivot({0.5f, 1.f});
    const Color dots[] = {kRed, kBlue, kGreen, kYellow};
    for (int i = 0; i < kItems; ++i) {
        // Measured down from the content's top: item 1 has its top at -20 and its centre at -60;
        // item 12 runs from -1076 to -1156, leaving the 20 of padding at the bottom.
        float top = -kPad - kPitch * static_cast<float>(i);
        auto* item = Shape("Item" + std::to_string(i + 1), &content->transform(), {0, top - kItemHeight / 2, 0},
                           {560, kItemHeight}, i % 2 ? kItemB : kItemA, ImageShape::RoundedRectangle, 14);
        // The colours repeat after four items. The dot ends at x = -218 and the label begins at
        // -210, both counted from the item's centre.
        Shape("Dot", &item->transform(), {-236, 0, 0}, {36, 36}, dots[i % 4], ImageShape::Circle);
        Label("Label", &item->transform(), {-20, 0, 0}, {380, 60}, "Item " + std::to_string(i + 1), 28, kInk, false,
              TextAnchor::MiddleLeft);
    }
    scroll->content = content->rectTransform();
    scroll->viewport = viewport->rectTransform();
}

// Builds the whole screen in one pass. The square comes before the controls, because the last step
// finds it by name to share its audio source.
void BuildSandbox(Scene&) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = kBackground;

    BuildSquare();

    GameObject* canvasObj = GameObject::CreateUI("Canvas");
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = &canvasObj->transform();

    Label("Title", canvas, At(360, 90), {640, 80}, "Quadrelle", 64, kInk, true);
    Label("Subtitle", canvas, At(360, 150), {640, 40}, "Engine sandbox", 28, kMuted);

    // The picture, 160 x 160 centred at (180, 320).
    auto* picture = Ui("Picture", canvas, At(180, 320), {160, 160})->AddComponent<Image>();
    picture->sprite = Resources::Load<Sprite>("Sandbox/Tile");
    Label("PictureCaption", canvas, At(180, 425), {300, 34}, "An image", 22, kMuted);
    Label("SquareCaption", canvas, At(540, 425), {300, 34}, "Tap to turn", 22, kMuted);

    // The button, 320 x 88 centred at (360, 520), and the label it changes.
    auto* buttonImage = Shape("Button", canvas, At(360, 520), {320, 88}, kBlue, ImageShape::RoundedRectangle, 22);
    // The button sits on the same object as its image, which Shape has already made a touch
    // target.
    auto* button = buttonImage->gameObject().AddComponent<Button>();
    Label("Caption", &buttonImage->transform(), {0, 0, 0}, {300, 80}, "Press me", 32, Color::White(), true);
    auto* clickLabel = Label("ClickLabel", canvas, At(360, 602), {600, 40}, "Not pressed yet", 28, kInk);

    // The toggle: a 56 x 56 box at (200, 680) with its check mark, and its label.
    auto* box = Shape("Toggle", canvas, At(200, 680), {56, 56}, kItemA, ImageShape::RoundedRectangle, 12);
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    auto* check = Shape("Checkmark", &box->transform(), {0, 0, 0}, {32, 32}, kGreen, ImageShape::RoundedRectangle, 8);
    // Shape turned touches on for the mark as well; without this it would cover the middle of the
    // box that carries the toggle.
    check->raycastTarget = false;
    toggle->graphic = check;
    auto* soundLabel =
        Label("SoundLabel", canvas, At(400, 680), {320, 56}, "Sound on", 28, kInk, false, TextAnchor::MiddleLeft);

    BuildScrollView(canvas);

    Label("Footer", canvas, At(360, 1232), {680, 36}, "Tap the square, drag the list, Escape quits", 20, kMuted);

    // The controls component only gets references here, so each widget it names has to be built
    // before this point.
    auto* controls = canvasObj->AddComponent<SandboxControls>();
    controls->button = button;
    controls->clickLabel = clickLabel;
    controls->soundToggle = toggle;
    controls->soundLabel = soundLabel;
    // This is the same AudioSource that SandboxSquare plays through. The name must match the one
    // given in BuildSquare; if no such object is found, the reference stays null.
    controls->sound = GameObject::Find("Square") ? GameObject::Find("Square")->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// Only the builder is registered here; the objects are made when the scene manager runs it.
void RegisterSandboxScene() { SceneManager::Register("Sandbox", BuildSandbox); }
