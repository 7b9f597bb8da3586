// The main menu: the title over a few linked pieces a player may turn, the
// play, achievements and credits buttons, the audio switch and the language.
// The credits open over the menu; closing them may offer the rate prompt,
// and they lead authors to the level editor.
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizationText.h"
#include "game/app/MenuEmblem.h"
#include "game/app/MenuManager.h"
#include "game/board/Grid.h"
#include "game/content/GameLevel.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Vector2;

constexpr const char* kLevelSelectID = "faf0cd70-c382-472e-a7de-cfef16e33048";
constexpr const char* kEditorID = "3cf62ede-3753-4332-bbdf-73e5e0c137ca";
constexpr const char* kMusic = "Cenario/Musicas/Musica1";

constexpr Color kCard = Color::Hex(0x1E2A36);
constexpr Color kSecondary = Color{1, 1, 1, 0.10f};
constexpr Color kTeal = Color::Hex(0x48C9B0);

engine::Text* AddLabel(engine::Transform& parent, const std::string& key, Vector2 at, Vector2 size, int fontSize,
                       Color color, bool bold = true) {
    auto* text = AddText(parent, "Label", key, at, size, fontSize, color, bold);
    text->gameObject().AddComponent<LocalizationText>()->TextKey = key;
    return text;
}

engine::Button* AddWideButton(engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                              Color plate, Color ink, const std::string& key, int fontSize) {
    auto* button = AddButton(parent, name, at, size, plate, size.y * 0.28f);
    AddLabel(button->transform(), key, {0, 0}, size, fontSize, ink);
    return button;
}

// Four pieces linked in a square, on a board without its frame.
void AddEmblem(float worldY) {
    auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
    board->SetName("Emblem");
    board->transform().SetLocalScale({0.8f, 0.8f, 1});
    board->transform().SetPosition({0, worldY, 0});
    board->VisitTree([](GameObject& g) {
        if (g.Name() == "Frame" || g.Name() == "Slot") g.SetActive(false);
    });
    GameLevel level;
    level.ID = "menu";
    level.SetXmlGrid("0, 0, 0, 0 | 0, 0-1-2-0-0, 1-0-3-1-0, 0 | 0, 2-4-0-0-2, 1-0-0-4-3, 0 | 0, 0, 0, 0");
    auto* grid = board->GetComponent<Grid>();
    grid->Initialize(level);
    auto* emblem = board->AddComponent<MenuEmblem>();
    emblem->Board = grid;
    emblem->LinkParticle = engine::Resources::LoadTemplate(BoardTemplates::kLinkEffect);
}

void AddAudioSwitch(engine::Transform& root, MenuManager& menu) {
    auto* plate = AddPanel(root, "Audio", {292, 566}, {96, 96}, kSecondary, ImageShape::Circle);
    plate->GetComponent<engine::Image>()->raycastTarget = true;
    auto* toggle = plate->AddComponent<engine::Toggle>();
    auto* on = AddText(plate->transform(), "On", "\u266A", {0, 2}, {96, 96}, 50, kInk, true);
    toggle->graphic = on;
    toggle->onValueChanged.Subscribe(menu, [m = &menu](bool) { m->ToogleAudio(); });
    menu.AudioButton = toggle;
}

void AddCredits(engine::Transform& root, MenuManager& menu) {
    auto* credits = AddPanel(root, "Credits", {0, 0}, {720, 1280}, Color{0, 0, 0, 0.7f}, ImageShape::Rectangle);
    credits->GetComponent<engine::Image>()->raycastTarget = true;  // the menu below takes no touch
    auto& card = AddPanel(credits->transform(), "Card", {0, 0}, {620, 880}, kCard, ImageShape::RoundedRectangle, 32)
                     ->transform();
    AddLabel(card, "creditsTitle", {0, 372}, {560, 70}, 50, kInk);
    struct Row {
        const char* heading;
        const char* name;
    };
    const Row rows[] = {{"creditsMadeBy", "creditsMadeByName"},
                        {"creditsSound", "creditsSoundName"},
                        {"creditsType", "creditsTypeName"},
                        {"creditsTech", "creditsTechName"}};
    float y = 262;
    for (const Row& r : rows) {
        AddLabel(card, r.heading, {0, y}, {560, 34}, 22, kTeal);
        AddLabel(card, r.name, {0, y - 38}, {560, 40}, 28, kInk, false);
        y -= 112;
    }
    AddLabel(card, "creditsThanks", {0, -206}, {560, 44}, 30, kAccent);
    auto* editor = AddWideButton(card, "Editor", {0, -296}, {420, 84}, kSecondary, kInk, "creditsEditor", 30);
    editor->onClick.Subscribe(menu, [m = &menu] { m->ChangeToScene(kEditorID); });
    auto* close = AddWideButton(card, "Close", {0, -392}, {420, 92}, kAccent, kBackdrop, "creditsClose", 36);
    close->onClick.Subscribe(menu, [m = &menu, panel = engine::Ref<GameObject>(credits)] {
        panel->SetActive(false);
        m->CloseCredits();
    });
    credits->SetActive(false);
}

void BuildMenu(engine::Scene&) {
    AddMainCamera();
    EnsureLocalization();
    // The manager of the first scene of a run stays; a second one would play its own music.
    if (!GameManager::Instance()) AddGameManager(kMusic);
    AddSfxManager();

    auto* ui = AddOverlayCanvas("MenuCanvas", 10);
    auto& root = ui->transform();
    auto* backdrop = AddOverlayCanvas("Backdrop", -10);
    AddDriftingSquares(backdrop->transform(), kTeal);

    AddText(root, "Title", "Quadrelle", {0, 452}, {700, 150}, 112, kInk, true);
    AddPanel(root, "Underline", {0, 368}, {150, 10}, kAccent, ImageShape::RoundedRectangle, 5);
    AddLabel(root, "menuTagline", {0, 316}, {640, 44}, 28, kMuted, false);
    AddEmblem(3.0f);

    // Fields are authored before the menu is made.
    auto* menuObject = GameObject::Create("MenuManager");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MenuManager>();
    menu->backgroundMusic = engine::Resources::Load<engine::AudioClip>(kMusic);

    auto* play = AddWideButton(root, "Play", {0, -190}, {460, 116}, kGood, kBackdrop, "menuPlay", 46);
    play->onClick.Subscribe(*menu, [menu] { menu->ChangeToScene(kLevelSelectID); });
    auto* achievements =
        AddWideButton(root, "Achievements", {0, -330}, {460, 96}, kSecondary, kInk, "menuAchievements", 34);
    achievements->onClick.Subscribe(*menu, [menu] { menu->ShowAchievemtnUI(); });
    menu->AchievementButton = achievements;
    auto* credits = AddWideButton(root, "CreditsButton", {0, -446}, {460, 96}, kSecondary, kInk, "menuCredits", 34);
    AddLabel(root, "menuLanguage", {0, -578}, {400, 36}, 24, kMuted, false);

    AddAudioSwitch(root, *menu);
    AddCredits(root, *menu);
    credits->onClick.Subscribe(*menu, [panel = engine::Ref<GameObject>(GameObject::Find("Credits"))] {
        panel->SetActive(true);
    });
    menuObject->SetActive(true);
}

}  // namespace

void RegisterMenuScene() { engine::SceneManager::Register("Menu", BuildMenu); }
