// The level button of the map and the unlock popup, as templates.
#include "game/scenes/LevelSelectTemplates.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/scenes/LevelSelectArt.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/MapLevelButton.h"
#include "game/select/UnlockPopup.h"

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using namespace LevelSelectTemplates;

namespace {

// Like SceneKit::AddPanel, but returns the Image, so that thickness or raycastTarget can be set on
// it.
engine::Image* Shape(engine::Transform& parent, const char* name, engine::Vector2 at, engine::Vector2 size, Color color,
                     ImageShape shape, float radius = 0) {
    return SceneKit::AddPanel(parent, name, at, size, color, shape, radius)->GetComponent<engine::Image>();
}

// Builds one level button, back to front, and hands its parts to MapLevelButton. Nothing here
// depends on a particular level; the scene sets the world's colours after it restores the button.
void BuildLevelButton(GameObject& root) {
    const float s = kButtonSize;
    auto& t = root.transform();
    root.rectTransform()->SetSizeDelta({s, s});
    // The rim is the root's own Image, so the full disc takes the tap, while the smaller face is
    // the button's target graphic.
    auto* rim = root.AddComponent<engine::Image>();
    rim->shape = ImageShape::Circle;
    rim->raycastTarget = true;

    // The halo reaches 17 beyond the disc and the gold ring below reaches 8, so both can show at
    // once without one covering the other.
    auto* halo = Shape(t, "Halo", {0, 0}, {s + 34, s + 34}, Color{1, 1, 1, 0.9f}, ImageShape::Ring);
    halo->thickness = 6;
    auto* complete = Shape(t, "Complete", {0, 0}, {s + 16, s + 16}, LevelSelectArt::kStarGold, ImageShape::Ring);
    complete->thickness = 8;
    // Being 16 smaller and 5 higher than the rim, the face leaves 3 of the rim visible at the top
    // and 13 at the bottom, which makes the button look raised.
    auto* face = Shape(t, "Face", {0, 5}, {s - 16, s - 16}, Color::White(), ImageShape::Circle);
    Shape(t, "Shine", {-20, 30}, {40, 20}, Color{1, 1, 1, 0.28f}, ImageShape::Circle);

    // The renderer's text sits at the top of a rectangle the button's size;
    // this lowers it to the middle of the face.
    auto* numberAt = SceneKit::AddRect(t, "NumberPosition", {0, -20}, {s, s});
    auto* lock = LevelSelectArt::DrawPadlock(t, "Lock", {0, 4}, 54, LevelSelectArt::kPadlock);

    // A dark pill under the disc with the three star places.
    auto* slots = SceneKit::AddPanel(t, "StarSlots", {0, -78}, {126, 44}, Color{0.05f, 0.08f, 0.12f, 0.55f},
                                     ImageShape::RoundedRectangle, 22);
    // Star places relative to the button's root. The empty slots are children of the pill, so its
    // centre is subtracted: {-38, -78} becomes {-38, 0}. The gold stars are children of the root
    // and use the values directly, so both sets coincide; move the pill and these numbers
    // together.
    const engine::Vector2 starAt[3] = {{-38, -78}, {0, -78}, {38, -78}};
    for (int i = 0; i < 3; ++i)
        LevelSelectArt::DrawStar(slots->transform(), "Slot" + std::to_string(i), starAt[i] - engine::Vector2{0, -78},
                                 34, Color{1, 1, 1, 0.22f});

    // The best so far: a small dark tag at the disc's lower right, clear of the stars below.
    auto* best = SceneKit::AddPanel(t, "Best", {70, -34}, {104, 28}, Color{0.05f, 0.08f, 0.12f, 0.8f},
                                    ImageShape::RoundedRectangle, 14);
    auto* bestText = SceneKit::AddText(best->transform(), "Label", "", {0, 0}, {96, 28}, 16, Color::White(), true);
    // No key is set here; the component is handed over as BestMoves, and the tag starts hidden.
    bestText->gameObject().AddComponent<engine::LocalizedText>();
    best->SetActive(false);

    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = face;
    auto* map = root.AddComponent<MapLevelButton>();
    // The gold stars are created after the slots so that they cover them, and start hidden. They
    // enter Stars from left to right, so the index follows the place on the pill.
    for (int i = 0; i < 3; ++i) {
        auto* star = LevelSelectArt::DrawStar(t, "Star" + std::to_string(i), starAt[i], 34, LevelSelectArt::kStarGold);
        star->gameObject().SetActive(false);
        map->Stars.emplace_back(&star->gameObject());
    }
    map->Rim = rim;
    map->Face = face;
    map->Halo = &halo->gameObject();
    map->StarSlots = slots;
    map->BestTag = best;
    map->BestMoves = bestText->GetComponent<engine::LocalizedText>();
    map->LockImage = lock;
    map->CompleteImage = &complete->gameObject();
    map->LevelNumberPosition = numberAt->rectTransform();
    map->LockSelectAudio = engine::Resources::Load<engine::AudioClip>(kLockedSound);
    map->UnlockSelectAudio = engine::Resources::Load<engine::AudioClip>(kClickSound);
}

// Builds the popup's dimmed backdrop and its card. Title and message stay empty here, because
// UnlockPopup receives them as fields to fill; only the button's label has a fixed key.
void BuildUnlockPopup(GameObject& root) {
    auto& t = root.transform();
    // Covers the whole 720 by 1280 canvas, bars included, so that the dim layer reaches the edges.
    root.rectTransform()->SetSizeDelta({720, 1280});
    root.AddComponent<engine::AudioSource>();
    auto* popup = root.AddComponent<UnlockPopup>();

    // The alpha comes from UnlockPopup's own constant, so the backdrop built here and the
    // component share one value.
    auto* dim =
        Shape(t, "Dim", {0, 0}, {720, 1280}, Color{0.02f, 0.04f, 0.08f, UnlockPopup::kDimAlpha}, ImageShape::Rectangle);
    dim->raycastTarget = true;  // the map behind takes no touch while the popup is up

    auto* card =
        SceneKit::AddPanel(t, "Card", {0, 30}, {580, 560}, Color::Hex(0xFDF8EE), ImageShape::RoundedRectangle, 36);
    auto& c = card->transform();
    Shape(c, "Glow", {0, 90}, {260, 260}, Color::Hex(0xFCE9B8), ImageShape::Circle);
    LevelSelectArt::DrawStar(c, "Emblem", {0, 96}, 150, LevelSelectArt::kStarGold);
    // The card's top edge is 280 above its centre and the ribbon spans 214 to 310, so it sticks
    // out 30 over the edge.
    auto* ribbon =
        SceneKit::AddPanel(c, "Ribbon", {0, 262}, {460, 96}, Color::Hex(0xE85D75), ImageShape::RoundedRectangle, 24);
    auto* title = SceneKit::AddText(ribbon->transform(), "Title", "", {0, 0}, {440, 90}, 40, Color::White(), true);
    auto* message = SceneKit::AddText(c, "Message", "", {0, -60}, {520, 110}, 36, Color::Hex(0x24303D), true);

    auto* go =
        SceneKit::AddPanel(c, "Continue", {0, -190}, {330, 104}, SceneKit::kPrimary, ImageShape::RoundedRectangle, 28);
    go->GetComponent<engine::Image>()->raycastTarget = true;
    auto* label = SceneKit::AddText(go->transform(), "Label", "", {0, 0}, {320, 96}, 40, Color::White(), true);
    label->gameObject().AddComponent<engine::LocalizedText>()->key = "selectContinue";
    auto* button = go->AddComponent<engine::Button>();

    popup->Title = title;
    popup->Message = message;
    // No click handler is attached in this builder; the component gets the button itself.
    popup->Continue = button;
    popup->Dim = dim;
    // The card is a sibling of the dim layer, so it can be moved or scaled while the backdrop
    // stays put.
    popup->Card = card->rectTransform();
    popup->Fanfare = engine::Resources::Load<engine::AudioClip>(kFanfareSound);
}

}  // namespace

// Registers both under the same constants the scene loads them by. This has to run before the
// level select is built.
void RegisterLevelSelectTemplates() {
    engine::Templates::Register(kLevelButton, BuildLevelButton, engine::TemplateRoot::UI);
    engine::Templates::Register(kUnlockPopup, BuildUnlockPopup, engine::TemplateRoot::UI);
}
