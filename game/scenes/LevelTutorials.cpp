// The tutorial overlays of the levels that introduce a piece kind: a card
// with a moving picture of what to do, a short text and the button that
// hands the board to the player, registered at LevelUtil::TutorialPath.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/board/SideMarker.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/TutorialDemo.h"
#include "game/widgets/TutorialOverlay.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;
using namespace SceneKit;

constexpr float kPitch = 4.4f;

// One introduction: the level that opens with it, the piece kind it shows
// and what the picture does with it. The picture has a fixed piece whose tab
// waits at `fixedAt` (pointing right), and the new piece whose tab (on
// `startSide`) ends up meeting it.
struct Lesson {
    int world;  // content world number
    int level;
    int kind;
    float scale;  // pixels per board unit in the picture
    engine::Vector2 fixedAt;
    engine::Vector2 pieceAt;  // where the new piece starts
    engine::Vector2 pieceTo;  // where a moved piece ends (pieceAt for a turn)
    float turn;               // degrees (negative: clockwise); 0 for a move
    int startSide;            // the new piece's tab (Sides order)
    float moveSeconds;
    const char* titleKey;
    const char* textKey;
    // A corner the move turns at on its way (the edge piece's drag).
    bool turnsCorner = false;
    engine::Vector2 corner{};
};

constexpr float P = kPitch;
// The levels that introduce a piece kind.
constexpr Lesson kLessons[] = {
    {1, 1, 1, 50, {-P / 2, 0}, {P / 2, 0}, {P / 2, 0}, -90, 1, 0, "tutorialTurnTitle", "tutorialTurnText"},
    {1, 5, 2, 50, {-P / 2, 0}, {P / 2, 0}, {P / 2, 0}, 180, 0, 0, "tutorialHalfTitle", "tutorialHalfText"},
    {2, 1, 3, 34, {-P, 0}, {P, -P / 2}, {0, 0}, 0, 2, 0.9f, "tutorialDragTitle", "tutorialDragText"},
    {2, 6, 7, 34, {-P, 0}, {P, 0}, {0, 0}, 0, 2, 0.35f, "tutorialStepTitle", "tutorialStepText"},
    {3, 1, 4, 30, {-P, P / 2}, {P, -P / 2}, {0, P / 2}, 0, 2, 0.7f, "tutorialDiagonalTitle", "tutorialDiagonalText"},
    // Up the right side and round the corner: the drag follows the ring.
    {3,
     6,
     5,
     30,
     {-P, P / 2},
     {P, -P / 2},
     {0, P / 2},
     0,
     2,
     1.4f,
     "tutorialEdgeTitle",
     "tutorialEdgeText",
     true,
     {P, P / 2}},
    {4, 1, 6, 34, {-P, 0}, {P, 0}, {0, 0}, 0, 2, 0.18f, "tutorialFlickTitle", "tutorialFlickText"},
    {5, 1, 8, 50, {-P / 2, 0}, {P / 2, 0}, {P / 2, 0}, -90, 1, 0, "tutorialBombTitle", "tutorialBombText"},
    {5, 6, 9, 50, {-P / 2, 0}, {P / 2, 0}, {P / 2, 0}, -90, 1, 0, "tutorialTimedTitle", "tutorialTimedText"},
};

engine::Text* AddLocalized(Transform& parent, const std::string& name, const std::string& key, Vector2 at, Vector2 size,
                           int fontSize, Color color, bool bold) {
    auto* text = AddText(parent, name, key, at, size, fontSize, color, bold);
    text->gameObject().AddComponent<engine::LocalizedText>()->key = key;
    return text;
}

// A piece as the board draws it: four side markers, then the body of the
// kind; code on side `side`, the other sides blank.
GameObject* AddPiece(Transform& parent, const std::string& name, Vector2 at, int kind, int side, int code) {
    auto* holder = AddRect(parent, name, at, {kPitch, kPitch});
    const Vector2 places[] = {{1.8f, 0}, {0, -1.8f}, {-1.8f, 0}, {0, 1.8f}};
    const char* names[] = {"SideRight", "SideDown", "SideLeft", "SideUp"};
    for (int s = 0; s < 4; ++s) {
        auto* marker = AddRect(holder->transform(), names[s], places[s], {2.1f, 0.8f});
        marker->transform().SetLocalEulerAngles({0, 0, s % 2 == 0 ? 90.f : 0.f});
        SideMarker::Build(*marker);
        marker->GetComponent<engine::Animator>()->SetInteger(Square::kMarkerParameter, s == side ? code : 0);
    }
    BoardTemplates::AddBody(*holder, kind);
    return holder;
}

void BuildTutorial(GameObject& root, const Lesson& lesson) {
    root.rectTransform()->SetSizeDelta({720, 1280});
    root.AddComponent<TutorialOverlay>();
    auto* dim = AddPanel(root.transform(), "Dim", {0, 0}, {720, 1280}, Color::Hex(0x0B1117).WithAlpha(0.6f),
                         ImageShape::Rectangle);
    dim->GetComponent<engine::Image>()->raycastTarget = true;
    auto* card = AddPanel(root.transform(), "Card", {0, -10}, {620, 780}, Color::Hex(0x1F2D3A),
                          ImageShape::RoundedRectangle, 36);
    AddLocalized(card->transform(), "Title", lesson.titleKey, {0, 320}, {560, 70}, 48, kInk, true);

    // The picture: a fixed piece whose tab waits, and the new piece.
    auto* frame = AddPanel(card->transform(), "Picture", {0, 120}, {520, 280}, Color::Hex(0x16202B),
                           ImageShape::RoundedRectangle, 24);
    auto* picture = AddRect(frame->transform(), "Pieces", {0, 0}, {3 * kPitch, 2 * kPitch});
    picture->transform().SetLocalScale({lesson.scale, lesson.scale, 1});
    // The board's cells the pieces sit on and move between.
    std::vector<Vector2> cells{lesson.fixedAt, lesson.pieceAt, lesson.pieceTo};
    if (lesson.turnsCorner) cells.push_back(lesson.corner);
    for (Vector2 cell : cells)
        AddPanel(picture->transform(), "Slot", cell, {kPitch - 0.3f, kPitch - 0.3f}, Color::Hex(0x2C3E50),
                 ImageShape::RoundedRectangle, 0.5f);
    AddPiece(picture->transform(), "Fixed", lesson.fixedAt, 0, 0, 1);
    auto* piece = AddPiece(picture->transform(), "Piece", lesson.pieceAt, lesson.kind, lesson.startSide, 1);
    // Where the two tabs meet.
    const Vector2 joint = lesson.fixedAt + Vector2{kPitch / 2, 0};
    auto* linked =
        AddPanel(picture->transform(), "Linked", joint + Vector2{0, 2.15f}, {1.0f, 1.0f}, kGood, ImageShape::Circle);
    // Text sizes are pixels: the mark undoes the picture's scale.
    AddText(linked->transform(), "Check", "\xE2\x9C\x93", {0, 0}, {50, 50}, 36, kBackdrop, true)
        ->transform()
        .SetLocalScale({1 / lesson.scale, 1 / lesson.scale, 1});
    auto* demo = root.AddComponent<TutorialDemo>();
    demo->piece = &piece->transform();
    demo->linkedMark = linked;
    if (lesson.turn != 0) {
        auto* tap = AddPanel(piece->transform(), "Tap", {0, 0}, {3.2f, 3.2f}, kInk, ImageShape::Ring);
        tap->GetComponent<engine::Image>()->thickness = 0.22f;
        demo->turn = lesson.turn;
        demo->tapMark = tap->GetComponent<engine::Image>();
    } else {
        auto* finger = AddPanel(picture->transform(), "Finger", lesson.pieceAt, {1.5f, 1.5f}, kInk, ImageShape::Circle);
        demo->slideFrom = {lesson.pieceAt.x, lesson.pieceAt.y, 0};
        demo->slideTo = {lesson.pieceTo.x, lesson.pieceTo.y, 0};
        if (lesson.turnsCorner) demo->slideVia = {{lesson.corner.x, lesson.corner.y, 0}};
        demo->slideSeconds = lesson.moveSeconds;
        demo->finger = finger->GetComponent<engine::Image>();
    }

    // The longest lessons shrink a little rather than run over the picture or the button.
    auto* text = AddLocalized(card->transform(), "Text", lesson.textKey, {0, -125}, {560, 186}, 28, kInk, false);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 22;
    text->resizeTextMaxSize = 28;
    // The overlay's one button: the level controller gives the board the touch on it.
    auto* play = AddButton(card->transform(), "Play", {0, -290}, {420, 104}, kPrimary, 52);
    AddLocalized(play->transform(), "Label", "tutorialButton", {0, 0}, {380, 104}, 36, kInk, true);
}

}  // namespace

void RegisterLevelTutorials() {
    for (const Lesson& lesson : kLessons)
        engine::Templates::Register(
            LevelUtil::TutorialPath(lesson.world, lesson.level),
            [lesson](GameObject& root) { BuildTutorial(root, lesson); }, engine::TemplateRoot::UI);
}
