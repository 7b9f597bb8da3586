// The board, the piece holder, the piece bodies of the kinds built so far
// and the link effect.
#include "game/scenes/BoardTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/BoardGeometry.h"
#include "engine/input/TapGesture.h"
#include "game/board/Grid.h"
#include "game/board/RotatableSquare.h"
#include "game/board/VerticalSquare.h"
#include "game/board/SideMarker.h"
#include "game/board/Square.h"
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

// The kind's emblem on the body: kind 0 is held in place (four bolts), kind 1
// turns a quarter (a ring with one arrowhead), kind 2 a half (two arrowheads).
void AddEmblem(GameObject& body, int kind) {
    const Color ink = Color::Hex(0x34495E);
    if (kind == 0) {
        for (int i = 0; i < 4; ++i) {
            float x = (i % 2 ? 0.85f : -0.85f), y = (i / 2 ? 0.85f : -0.85f);
            AddImage(*UiChild(body, "Bolt" + std::to_string(i), {x, y, 0}), {0.32f, 0.32f}, ink.WithAlpha(0.55f),
                     ImageShape::Circle);
        }
        return;
    }
    auto* ring = AddImage(*UiChild(body, "Ring"), {1.5f, 1.5f}, ink, ImageShape::Ring);
    ring->thickness = 0.2f;
    // Arrowheads on the ring pointing clockwise: one at the top (to the
    // right), for the half turn a second at the bottom (to the left).
    AddImage(*UiChild(ring->gameObject(), "Arrow0", {0, 0.75f, 0}, -90), {0.5f, 0.5f}, ink, ImageShape::Triangle);
    if (kind == 2)
        AddImage(*UiChild(ring->gameObject(), "Arrow1", {0, -0.75f, 0}, 90), {0.5f, 0.5f}, ink, ImageShape::Triangle);
}

void BuildBody(GameObject& root, int kind) {
    root.SetLayer(BoardGeometry::kPieceLayer);
    root.AddComponent<Square>();
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->size = {kBodyCollider, kBodyCollider};
    static const unsigned kBodyColours[] = {0xD5D8DC, 0xF4ECD8, 0xE8F1F8};
    auto* plate = UiChild(root, "Body");
    AddImage(*plate, {kBodySize, kBodySize}, Color::Hex(kBodyColours[kind % 3]), ImageShape::RoundedRectangle, 0.55f);
    AddEmblem(*plate, kind);
    if (kind == 1 || kind == 2) {
        root.AddComponent<engine::TapGesture>();
        if (kind == 1)
            root.AddComponent<RotatableSquare>();
        else
            root.AddComponent<VerticalSquare>();
    }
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

}  // namespace

void RegisterBoardTemplates() {
    engine::Templates::Register(BoardTemplates::kHolder, BuildHolder);
    engine::Templates::Register(BoardTemplates::kBoard, BuildBoard);
    engine::Templates::Register(BoardTemplates::kLinkEffect, BuildLinkEffect);
    for (int kind = 0; kind <= 2; ++kind)
        engine::Templates::Register(LevelUtil::kSquarePathPrefix + std::to_string(kind),
                                    [kind](GameObject& root) { BuildBody(root, kind); });
}
