// The board, the piece holder, a piece body for every kind and the link
// effect.
#include "game/scenes/BoardTemplates.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BombSquare.h"
#include "game/board/DeatechParent.h"
#include "game/board/DiagonalSquare.h"
#include "game/board/DraggableSquare.h"
#include "game/board/EdgeSquare.h"
#include "game/board/FlickerSquare.h"
#include "game/board/Grid.h"
#include "game/board/PieceFeedback.h"
#include "game/board/PieceKeys.h"
#include "game/board/PieceKinds.h"
#include "game/board/ProblemSquare.h"
#include "game/board/RotatableSquare.h"
#include "game/board/SideMarker.h"
#include "game/board/Square.h"
#include "game/board/StepSquare.h"
#include "game/board/VerticalSquare.h"
#include "game/content/LevelUtil.h"
#include "game/scenes/SceneRegistry.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;

// A piece: a rounded body in the middle of its cell, the side markers in
// the margin around it, so that the tabs of two linked pieces meet.
constexpr float kBodySize = 2.8f;
constexpr float kMarkerDistance = 1.8f;
constexpr float kBodyCollider = 4.2f;
constexpr float kEmblemLine = 0.16f;

// The plate colour of each motion; the emblem carries the meaning, the
// colour only helps.
unsigned BodyColour(Motion motion) {
    switch (motion) {
        case Motion::Fixed: return 0xD5D8DC;
        case Motion::QuarterTurn: return 0xF4ECD8;
        case Motion::HalfTurn: return 0xE8F1F8;
        case Motion::FreeDrag: return 0xE3F1E1;
        case Motion::DiagonalDrag: return 0xF6E3EC;
        case Motion::EdgeDrag: return 0xEAE4F5;
        case Motion::Flick: return 0xFBE9D7;
        case Motion::Step: return 0xDFF1F1;
        case Motion::Bomb: return 0x922B21;
        case Motion::Timed: return 0xFDF2E9;
    }
    return 0xFFFFFF;
}

Image* AddImage(GameObject& obj, engine::Vector2 size, Color color, ImageShape shape, float radius = 0) {
    obj.rectTransform()->SetSizeDelta(size);
    auto* img = obj.AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    img->raycastTarget = false;
    return img;
}

GameObject* UiChild(GameObject& parent, const std::string& name, engine::Vector3 at = {}, float turn = 0) {
    auto* g = GameObject::CreateUI(name, &parent.transform());
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalEulerAngles({0, 0, turn});
    return g;
}

void BuildHolder(GameObject& root) {
    // Children 0 to 3 are the side markers, in side order; the board puts
    // the body after them.
    struct MarkerPlace {
        const char* name;
        engine::Vector3 at;
        float turn;
    };
    const MarkerPlace places[] = {{"SideRight", {kMarkerDistance, 0, 0}, 90},
                                  {"SideDown", {0, -kMarkerDistance, 0}, 0},
                                  {"SideLeft", {-kMarkerDistance, 0, 0}, 90},
                                  {"SideUp", {0, kMarkerDistance, 0}, 0}};
    for (auto& p : places) SideMarker::Build(*UiChild(root, p.name, p.at, p.turn));
}

// A thin bar of the emblem, centred at `at`, turned by `turn` degrees.
void Bar(GameObject& parent, const std::string& name, engine::Vector3 at, float length, float turn, Color ink) {
    AddImage(*UiChild(parent, name, at, turn), {length, kEmblemLine}, ink, ImageShape::Rectangle);
}

// An arrowhead at `at` pointing towards `towards` degrees (0 = right, 90 = up).
void Arrowhead(GameObject& parent, const std::string& name, engine::Vector3 at, float towards, float size, Color ink) {
    AddImage(*UiChild(parent, name, at, towards - 90), {size, size}, ink, ImageShape::Triangle);
}

// A bold centred number on a piece, fontSize in twentieths of a world unit.
engine::Text* AddLabel(GameObject& obj, int fontSize, Color color) {
    obj.transform().SetLocalScale({0.05f, 0.05f, 1});
    obj.rectTransform()->SetSizeDelta({40, 30});
    auto* text = obj.AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

engine::Vector3 Polar(float distance, float degrees) {
    float a = degrees * engine::kDeg2Rad;
    return {distance * std::cos(a), distance * std::sin(a), 0};
}

// The kind's emblem on the body, so a player can tell how a piece moves
// before touching it (by shape, not only by colour):
//   fixed: four bolts; quarter turn: a ring with one arrowhead; half turn:
//   two; free drag: a grip of nine dots; diagonal: a cross of arrows to the
//   corners; edge: a square track with an arrow on every side running round
//   it, corner after corner; flick: double chevrons on every side; step: a
//   hollow stepping spot on every side for each cell of its reach; bomb: a
//   round body with a fuse and the taps left; timed: the turning ring with
//   an hourglass in it.
void AddEmblem(GameObject& body, Motion motion) {
    const Color ink = Color::Hex(0x34495E);
    switch (motion) {
        case Motion::Fixed:
            for (int i = 0; i < 4; ++i) {
                float x = (i % 2 ? 0.85f : -0.85f), y = (i / 2 ? 0.85f : -0.85f);
                AddImage(*UiChild(body, "Bolt" + std::to_string(i), {x, y, 0}), {0.32f, 0.32f}, ink.WithAlpha(0.55f),
                         ImageShape::Circle);
            }
            return;
        case Motion::QuarterTurn:
        case Motion::HalfTurn:
        case Motion::Timed: {
            auto* ring = AddImage(*UiChild(body, "Ring"), {1.5f, 1.5f}, ink, ImageShape::Ring);
            ring->thickness = 0.2f;
            // Arrowheads on the ring pointing clockwise: one at the top (to the
            // right), for the half turn a second at the bottom (to the left).
            Arrowhead(ring->gameObject(), "Arrow0", {0, 0.75f, 0}, 0, 0.5f, ink);
            if (motion == Motion::HalfTurn) Arrowhead(ring->gameObject(), "Arrow1", {0, -0.75f, 0}, 180, 0.5f, ink);
            if (motion == Motion::Timed) {
                // An hourglass inside the ring: it turns, and the turn runs out.
                Arrowhead(ring->gameObject(), "GlassTop", {0, 0.17f, 0}, 270, 0.34f, ink);
                Arrowhead(ring->gameObject(), "GlassBottom", {0, -0.17f, 0}, 90, 0.34f, ink);
                Bar(ring->gameObject(), "CapTop", {0, 0.38f, 0}, 0.46f, 0, ink);
                Bar(ring->gameObject(), "CapBottom", {0, -0.38f, 0}, 0.46f, 0, ink);
            }
            return;
        }
        case Motion::Bomb: {
            // A fuse with its spark at the top right, and a light ring with an
            // arrowhead round the number of taps left: it turns, and it counts.
            const Color light = Color::Hex(0xFDFEFE);
            Bar(body, "Fuse", {0.95f, 0.95f, 0}, 0.7f, 45, Color::Hex(0xD4AC0D));
            AddImage(*UiChild(body, "Spark", {1.2f, 1.2f, 0}, 45), {0.45f, 0.45f}, Color::Hex(0xF7DC6F),
                     ImageShape::Diamond);
            auto* ring = AddImage(*UiChild(body, "Ring"), {1.8f, 1.8f}, light, ImageShape::Ring);
            ring->thickness = 0.12f;
            Arrowhead(ring->gameObject(), "Arrow0", {0, 0.9f, 0}, 0, 0.4f, light);
            return;
        }
        case Motion::FreeDrag:
            for (int i = 0; i < 9; ++i)
                AddImage(*UiChild(body, "Grip" + std::to_string(i), {(i % 3 - 1) * 0.55f, (i / 3 - 1) * 0.55f, 0}),
                         {0.3f, 0.3f}, ink, ImageShape::Circle);
            return;
        case Motion::DiagonalDrag:
            for (int i = 0; i < 4; ++i) {
                float towards = 45.f + 90.f * i;
                Bar(body, "Ray" + std::to_string(i), Polar(0.45f, towards), 0.9f, towards, ink);
                Arrowhead(body, "Arrow" + std::to_string(i), Polar(0.98f, towards), towards, 0.42f, ink);
            }
            return;
        case Motion::EdgeDrag: {
            const float half = 0.85f;
            for (int i = 0; i < 4; ++i) {
                float towards = 90.f * i;
                Bar(body, "Track" + std::to_string(i), Polar(half, towards), 2 * half + kEmblemLine, towards + 90, ink);
            }
            // An arrow on every side, each heading for the next corner clockwise:
            // the piece goes on round the corners, all the way round the ring.
            const char* names[] = {"ArrowTop", "ArrowRight", "ArrowBottom", "ArrowLeft"};
            for (int i = 0; i < 4; ++i) {
                const float towards = -90.f * i;  // right, down, left, up
                Arrowhead(body, names[i], Polar(half, 90.f + towards) + Polar(0.3f, towards), towards, 0.45f, ink);
            }
            return;
        }
        case Motion::Flick:
            AddImage(*UiChild(body, "Hub"), {0.36f, 0.36f}, ink, ImageShape::Circle);
            for (int i = 0; i < 4; ++i) {
                float towards = 90.f * i;
                Arrowhead(body, "Chevron" + std::to_string(i) + "a", Polar(0.62f, towards), towards, 0.4f, ink);
                Arrowhead(body, "Chevron" + std::to_string(i) + "b", Polar(1.0f, towards), towards, 0.4f, ink);
            }
            return;
        case Motion::Step: {
            AddImage(*UiChild(body, "Hub"), {0.42f, 0.42f}, ink, ImageShape::Circle);
            const float spacing = 0.9f / PieceKinds::kStepReach;
            for (int i = 0; i < 4; ++i)
                for (int d = 1; d <= PieceKinds::kStepReach; ++d) {
                    auto* spot = AddImage(
                        *UiChild(body, "Spot" + std::to_string(i) + std::to_string(d), Polar(spacing * d, 90.f * i)),
                        {0.5f, 0.5f}, ink, ImageShape::Ring);
                    spot->thickness = 0.13f;
                }
            return;
        }
    }
}

void BuildBody(GameObject& root, int kind) {
    const Motion motion = *PieceKinds::MotionOf(kind);
    root.SetLayer(BoardGeometry::kPieceLayer);
    root.AddComponent<Square>();
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->size = {kBodyCollider, kBodyCollider};
    auto* plateImage = BoardTemplates::AddBody(root, kind)->GetComponent<Image>();
    switch (motion) {
        case Motion::Fixed: break;
        case Motion::QuarterTurn:
            root.AddComponent<engine::TapGesture>();
            root.AddComponent<RotatableSquare>();
            break;
        case Motion::HalfTurn:
            root.AddComponent<engine::TapGesture>();
            root.AddComponent<VerticalSquare>();
            break;
        case Motion::FreeDrag:
            root.AddComponent<engine::TransformGesture>();
            root.AddComponent<DraggableSquare>();
            break;
        case Motion::DiagonalDrag:
            root.AddComponent<engine::TransformGesture>();
            root.AddComponent<DiagonalSquare>();
            break;
        case Motion::EdgeDrag:
            root.AddComponent<engine::TransformGesture>();
            root.AddComponent<EdgeSquare>();
            break;
        case Motion::Flick:
            root.AddComponent<engine::FlickGesture>();
            root.AddComponent<FlickerSquare>();
            break;
        case Motion::Step:
            root.AddComponent<engine::TransformGesture>();
            root.AddComponent<StepSquare>();
            break;
        case Motion::Bomb: {
            root.AddComponent<engine::TapGesture>();
            auto* bomb = root.AddComponent<BombSquare>();
            // The taps left stay upright while the bomb turns: the label is drawn outside it.
            auto* times = UiChild(root, "Times");
            times->AddComponent<DeatechParent>();
            bomb->TimesText = AddLabel(*times, 26, Color::Hex(0xFDFEFE));
            bomb->BlastEffect = engine::Resources::LoadTemplate(BoardTemplates::kBlastEffect);
            break;
        }
        case Motion::Timed: {
            root.AddComponent<engine::TapGesture>();
            root.AddComponent<engine::TransformGesture>();
            root.AddComponent<RotatableSquare>();
            auto* timed = root.AddComponent<ProblemSquare>();
            timed->TimesTemplate = engine::Resources::LoadTemplate(BoardTemplates::kTimesLabel);
            timed->BodyImage = plateImage;
            timed->NewColor = {1.f, 0.62f, 0.5f, 1.f};
            break;
        }
    }
    // After the kind's recognisers: the feedback judges what they did.
    root.AddComponent<PieceFeedback>()->kind = kind;
    root.AddComponent<PieceKeys>();
}

// The emblem a piece shows when asked for what it cannot do: its body's
// look on a dark badge, drawn above the board.
void BuildGestureEmblem(GameObject& root, int kind) {
    // A light rim, so the badge reads as a sign and not as one more piece.
    AddImage(root, {3.7f, 3.7f}, Color::Hex(0xF7DC6F), ImageShape::RoundedRectangle, 0.9f);
    AddImage(*UiChild(root, "Badge"), {3.3f, 3.3f}, Color::Hex(0x1B2631), ImageShape::RoundedRectangle, 0.7f);
    BoardTemplates::AddBody(root, kind);
}

// The timed piece's countdown: white seconds on a dark badge, drawn above the board.
void BuildTimesLabel(GameObject& root) {
    AddImage(root, {2.3f, 1.7f}, Color::Hex(0x1B2631), ImageShape::RoundedRectangle, 0.45f);
    AddLabel(*UiChild(root, "Seconds"), 34, Color::Hex(0xFDFEFE));
}

void BuildBoard(GameObject& root) {
    auto* grid = root.AddComponent<Grid>();
    grid->Square = engine::Resources::LoadTemplate(BoardTemplates::kHolder);

    auto* canvasObject = GameObject::CreateUI("GridCanvas", &root.transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::World;
    const float side = 4 * BoardGeometry::kCellPitch;
    canvasObject->rectTransform()->SetSizeDelta({side, side});
    grid->GridCanvas = canvasObject->rectTransform();

    AddImage(*UiChild(*canvasObject, "Frame"), {side + 0.8f, side + 0.8f}, Color::Hex(0x22313F),
             ImageShape::RoundedRectangle, 0.9f);
    for (int line = 0; line < 4; ++line) {
        for (int column = 0; column < 4; ++column) {
            auto* cell = UiChild(*canvasObject, "Cell" + std::to_string(line) + std::to_string(column),
                                 BoardGeometry::CellCentre(line, column));
            cell->SetLayer(BoardGeometry::kCellLayer);
            cell->rectTransform()->SetSizeDelta({BoardGeometry::kCellPitch, BoardGeometry::kCellPitch});
            auto* collider = cell->AddComponent<engine::BoxCollider2D>();
            collider->size = {BoardGeometry::kCellPitch, BoardGeometry::kCellPitch};
            AddImage(*UiChild(*cell, "Slot"), {BoardGeometry::kCellPitch - 0.3f, BoardGeometry::kCellPitch - 0.3f},
                     Color::Hex(0x2C3E50), ImageShape::RoundedRectangle, 0.5f);
            grid->Cells[line * 4 + column] = &cell->transform();
        }
    }
}

void BuildLinkEffect(GameObject& root) {
    // A bright spark where two sides link; it plays as soon as it is placed.
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = true;
    ps->duration = 0.05f;
    ps->burstCount = 16;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 3.2f;
    ps->startSize = 0.5f;
    ps->startColor = Color::Hex(0xFFF6C8);
    ps->stopAction = engine::StopAction::Destroy;
    ps->lifetime = 1.5f;
}

void BuildBlastEffect(GameObject& root) {
    // A hot burst where a bomb blows up; it plays as soon as it is placed.
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = true;
    ps->duration = 0.05f;
    ps->burstCount = 40;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 6.f;
    ps->startSize = 0.8f;
    ps->startColor = Color::Hex(0xF39C12);
    ps->stopAction = engine::StopAction::Destroy;
    ps->lifetime = 1.5f;
}

}  // namespace

GameObject* BoardTemplates::AddBody(GameObject& root, int kind) {
    const auto known = PieceKinds::MotionOf(kind);
    if (!known) throw std::invalid_argument("no piece kind " + std::to_string(kind));
    const Motion motion = *known;
    auto* plate = UiChild(root, "Body");
    AddImage(*plate, {kBodySize, kBodySize}, Color::Hex(BodyColour(motion)),
             motion == Motion::Bomb ? ImageShape::Circle : ImageShape::RoundedRectangle, 0.55f);
    AddEmblem(*plate, motion);
    return plate;
}

void RegisterBoardTemplates() {
    engine::Templates::Register(BoardTemplates::kHolder, BuildHolder);
    engine::Templates::Register(BoardTemplates::kBoard, BuildBoard);
    engine::Templates::Register(BoardTemplates::kLinkEffect, BuildLinkEffect);
    engine::Templates::Register(BoardTemplates::kBlastEffect, BuildBlastEffect);
    engine::Templates::Register(BoardTemplates::kTimesLabel, BuildTimesLabel, engine::TemplateRoot::UI);
    for (int kind = 0; PieceKinds::MotionOf(kind); ++kind) {
        engine::Templates::Register(LevelUtil::kSquarePathPrefix + std::to_string(kind),
                                    [kind](GameObject& root) { BuildBody(root, kind); });
        engine::Templates::Register(
            PieceFeedback::kEmblemPrefix + std::to_string(kind),
            [kind](GameObject& root) { BuildGestureEmblem(root, kind); }, engine::TemplateRoot::UI);
    }
}
