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
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/LanguageChoice.h"
#include "game/app/MenuEmblem.h"
#include "game/app/MenuManager.h"
#include "game/board/Grid.h"
#include "game/content/GameLevel.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/music/WorldMusic.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Vector2;

// Used twice below: for the GameManager, when this scene has to make one, and as the menu's own
// backgroundMusic.
constexpr const char* kMusic = "Cenario/Musicas/Musica1";

constexpr Color kTeal = Color::Hex(0x48C9B0);

// Four pieces linked in a square, on a board without its frame.
void AddEmblem(float worldY) {
    auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
    board->SetName("Emblem");
    board->transform().SetLocalScale({0.95f, 0.95f, 1});
    board->transform().SetPosition({0, worldY, 0});
    // Finds the parts to hide by name, so renaming "Frame" or "Slot" in the board template would
    // bring them back here. It runs before Initialize and so sees just what the template made.
    board->VisitTree([](GameObject& g) {
        if (g.Name() == "Frame" || g.Name() == "Slot") g.SetActive(false);
    });
    GameLevel level;
    level.ID = "menu";
    // Four rows split by bars, four cells each: the outer ring is 0 and the middle two by two
    // holds the pieces. Reading a piece's last four numbers as right, down, left, up, touching
    // sides carry the same code: 1 between the upper two, 4 between the lower two, 2 down the left
    // and 3 down the right. Change a code on both sides of a joint or the pieces no longer match.
    level.SetXmlGrid("0, 0, 0, 0 | 0, 0-1-2-0-0, 1-0-3-1-0, 0 | 0, 2-4-0-0-2, 1-0-0-4-3, 0 | 0, 0, 0, 0");
    auto* grid = board->GetComponent<Grid>();
    grid->Initialize(level);
    auto* emblem = board->AddComponent<MenuEmblem>();
    emblem->Board = grid;
    emblem->LinkParticle = engine::Resources::LoadTemplate(BoardTemplates::kLinkEffect);
}

// The credits window, hidden until the credits button shows it.
GameObject* AddCredits(engine::Transform& root, MenuManager& menu) {
    auto* credits = AddPanel(root, "Credits", {0, 0}, {720, 1280}, Color{0, 0, 0, 0.7f}, ImageShape::Rectangle);
    credits->GetComponent<engine::Image>()->raycastTarget = true;  // the menu below takes no touch
    auto& card = AddPanel(credits->transform(), "Card", {0, 0}, {620, 920}, kPanel, ImageShape::RoundedRectangle, 32)
                     ->transform();
    AddLabel(card, "creditsTitle", {0, 384}, {560, 70}, 50, kInk);
    struct Row {
        const char* heading;
        const char* name;
    };
    const Row rows[] = {{"creditsMadeBy", "creditsMadeByName"},
                        {"creditsSound", "creditsSoundName"},
                        {"creditsType", "creditsTypeName"},
                        {"creditsTech", "creditsTechName"}};
    float y = 272;
    for (const Row& r : rows) {
        AddLabel(card, r.heading, {0, y}, {560, 34}, 22, kTeal);
        AddLabel(card, r.name, {0, y - 38}, {560, 40}, 28, kInk, false);
        y -= 112;
    }
    AddLabel(card, "creditsThanks", {0, -196}, {560, 44}, 30, kAccent);
    auto* editor = AddPill(card, "Editor", {0, -274}, {440, 96}, kSecondary, "creditsEditor", 30, LevelIcons::Levels);
    editor->onClick.Subscribe(menu, [m = &menu] { m->ChangeToScene(CatalogueEntries::kEditorID); });
    auto* close = AddPill(card, "Close", {0, -386}, {440, 96}, kPrimary, "creditsClose", 34);
    close->onClick.Subscribe(menu, [m = &menu] { m->HideCredits(); });
    menu.CreditsPanel = credits;
    credits->SetActive(false);
    return credits;
}

void BuildMenu(engine::Scene&) {
    AddMainCamera();
    EnsureLocalization();
    // The manager of the first scene of a run stays; a second one would play its own music.
    if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
    AddSfxManager();

    auto* ui = AddOverlayCanvas("MenuCanvas", 10);
    auto& root = ui->transform();
    auto* backdrop = AddOverlayCanvas("Backdrop", -10);
    AddDriftingSquares(backdrop->transform(), kTeal);

    AddText(root, "Title", "Quadrelle", {0, 448}, {700, 150}, 112, kInk, true);
    AddPanel(root, "Underline", {0, 364}, {150, 10}, kAccent, ImageShape::RoundedRectangle, 5);
    AddLabel(root, "menuTagline", {0, 312}, {640, 44}, 28, kMuted, false);
    AddEmblem(100.f * 36.f / 1280.f);

    // Fields are authored before the menu is made.
    auto* menuObject = GameObject::Create("MenuManager");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MenuManager>();
    menu->backgroundMusic = engine::Resources::Load<engine::AudioClip>(kMusic);

    auto* play = AddPill(root, "Play", {0, -212}, {480, 116}, kPrimary, "menuPlay", 44, LevelIcons::Play);
    play->onClick.Subscribe(*menu, [menu] { menu->ChangeToScene(CatalogueEntries::kLevelSelectID); });
    auto* achievements =
        AddPill(root, "Achievements", {0, -346}, {480, 100}, kSecondary, "menuAchievements", 34, LevelIcons::Trophy);
    achievements->onClick.Subscribe(*menu, [menu] { menu->ShowAchievemtnUI(); });
    menu->AchievementButton = achievements;
    auto* credits =
        AddPill(root, "CreditsButton", {0, -466}, {480, 100}, kSecondary, "menuCredits", 34, LevelIcons::Info);
    // The language switch: a tap shows the next language at once and remembers it.
    auto* language = AddButton(root, "Language", {0, -580}, {300, 96}, kControl, 48);
    LevelIcons::Globe(language->transform(), {-96, 0}, kInk);
    AddLabel(language->transform(), "menuLanguage", {30, 0}, {200, 96}, 30, kInk, true);
    language->onClick.Subscribe(*menu, [] {
        if (auto* table = engine::Localization::Instance()) LanguageChoice::SwitchToNext(*table);
    });

    auto* audio = AddAudioSwitch(root, {284, 572}, {100, 100}, kControl, 28);
    audio->onValueChanged.Subscribe(*menu, [menu](bool) { menu->ToogleAudio(); });
    menu->AudioButton = audio;
    auto* panel = AddCredits(root, *menu);
    credits->onClick.Subscribe(*menu, [panel = engine::Ref<GameObject>(panel)] { panel->SetActive(true); });
    menuObject->SetActive(true);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is built here.
void RegisterMenuScene() { engine::SceneManager::Register("Menu", BuildMenu); }
