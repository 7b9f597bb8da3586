// The tutorial overlays of the levels that introduce a piece kind: a card
// with a moving picture of what to do, a short text and the button that
// hands the board to the player, registered at LevelUtil::TutorialPath.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/SideMarker.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"
#include "game/scenes/LocalizedText.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/TutorialDemo.h"
#include "game/scenes/TutorialOverlay.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;
using namespace SceneKit;

// The picture's pieces are laid out in board units, this many pixels each.
constexpr float kPictureScale = 50.f;
constexpr float kPitch = 4.4f;

struct Lesson {
    int world;  // content world number
    int level;
    int kind;             // the piece kind it introduces
    float turn;           // what one tap does, degrees (negative: clockwise)
    int startSide;        // where the turning piece's tab starts (Sides order)
    const char* titleKey;
    const char* textKey;
};

// Levels that introduce a turning piece.
constexpr Lesson kLessons[] = {
    {1, 1, 1, -90, 1, "tutorialTurnTitle", "tutorialTurnText"},
    {1, 3, 2, 180, 0, "tutorialHalfTitle", "tutorialHalfText"},
};

engine::Text* AddLocalized(Transform& parent, const std::string& name, const std::string& key, Vector2 at,
                           Vector2 size, int fontSize, Color color, bool bold) {
    auto* text = AddText(parent, name, key, at, size, fontSize, color, bold);
    text->gameObject().AddComponent<LocalizedText>()->key = key;
    return text;
}

// A piece as the board draws it: four side markers, then the body with the
// kind's emblem; code on side `side`, the other sides blank.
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
    static const unsigned kBodyColours[] = {0xD5D8DC, 0xF4ECD8, 0xE8F1F8};
    auto* body = AddPanel(holder->transform(), "Body", {0, 0}, {2.8f, 2.8f}, Color::Hex(kBodyColours[kind % 3]),
                          ImageShape::RoundedRectangle, 0.55f);
    const Color ink = Color::Hex(0x34495E);
    if (kind == 0) {
        for (int i = 0; i < 4; ++i)
            AddPanel(body->transform(), "Bolt" + std::to_string(i), {i % 2 ? 0.85f : -0.85f, i / 2 ? 0.85f : -0.85f},
                     {0.32f, 0.32f}, ink.WithAlpha(0.55f), ImageShape::Circle);
        return holder;
    }
    auto* ring = AddPanel(body->transform(), "Ring", {0, 0}, {1.5f, 1.5f}, ink, ImageShape::Ring);
    ring->GetComponent<engine::Image>()->thickness = 0.2f;
    AddPanel(ring->transform(), "Arrow0", {0, 0.75f}, {0.5f, 0.5f}, ink, ImageShape::Triangle)
        ->transform().SetLocalEulerAngles({0, 0, -90});
    if (kind == 2)
        AddPanel(ring->transform(), "Arrow1", {0, -0.75f}, {0.5f, 0.5f}, ink, ImageShape::Triangle)
            ->transform().SetLocalEulerAngles({0, 0, 90});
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

    // The picture: a fixed piece whose tab waits, and the new piece beside it.
    auto* frame = AddPanel(card->transform(), "Picture", {0, 110}, {520, 300}, Color::Hex(0x16202B),
                           ImageShape::RoundedRectangle, 24);
    auto* picture = AddRect(frame->transform(), "Pieces", {0, 0}, {2 * kPitch, kPitch});
    picture->transform().SetLocalScale({kPictureScale, kPictureScale, 1});
    AddPiece(picture->transform(), "Fixed", {-kPitch / 2, 0}, 0, 0, 1);
    auto* turning = AddPiece(picture->transform(), "Turning", {kPitch / 2, 0}, lesson.kind, lesson.startSide, 1);
    auto* tap = AddPanel(turning->transform(), "Tap", {0, 0}, {3.2f, 3.2f}, kInk, ImageShape::Ring);
    tap->GetComponent<engine::Image>()->thickness = 0.22f;
    auto* linked = AddPanel(picture->transform(), "Linked", {0, 2.15f}, {1.0f, 1.0f}, kGood, ImageShape::Circle);
    // Text sizes are pixels: the mark undoes the picture's scale.
    AddText(linked->transform(), "Check", "\xE2\x9C\x93", {0, 0}, {50, 50}, 36, kBackdrop, true)
        ->transform().SetLocalScale({1 / kPictureScale, 1 / kPictureScale, 1});
    auto* demo = root.AddComponent<TutorialDemo>();
    demo->piece = &turning->transform();
    demo->turn = lesson.turn;
    demo->tapMark = tap->GetComponent<engine::Image>();
    demo->linkedMark = linked;

    AddLocalized(card->transform(), "Text", lesson.textKey, {0, -110}, {540, 150}, 28, kInk, false);
    // The overlay's one button: the level controller gives the board the touch on it.
    auto* play = AddButton(card->transform(), "Play", {0, -290}, {420, 104}, Color::Hex(0x27AE60), 52);
    AddLocalized(play->transform(), "Label", "tutorialButton", {0, 0}, {380, 104}, 36, kInk, true);
}

}  // namespace

void RegisterLevelTutorials() {
    for (const Lesson& lesson : kLessons)
        engine::Templates::Register(LevelUtil::TutorialPath(lesson.world, lesson.level),
                                    [lesson](GameObject& root) { BuildTutorial(root, lesson); },
                                    engine::TemplateRoot::UI);
}
