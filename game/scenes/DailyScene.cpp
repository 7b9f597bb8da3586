// The Daily screen: today's date, the week's difficulty, the day's stars,
// the days in a row, Play (the day's level in the level scene) and the way
// back to the menu, all wired to one DailyScreen.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/daily/DailyScreen.h"
#include "game/daily/DailySession.h"
#include "game/music/WorldMusic.h"
#include "game/play/LevelLauncher.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;

constexpr Color kTeal = Color::Hex(0x48C9B0);
constexpr const char* kStar = "\xE2\x98\x85";  // U+2605, a black star

// A LocalizedText sits on the same object as the Text that AddLabel returns. The screen keeps that
// component instead of the Text for lines whose wording changes.
engine::LocalizedText* Localized(engine::Text* text) { return text->GetComponent<engine::LocalizedText>(); }

// One DailyScreen sits on the UI canvas. The rest of the function makes widgets, stores those that
// change in its fields, and points the two buttons at its Back and Play.
void BuildDaily(engine::Scene&) {
    LevelLauncher::ReadSavedProgress("Daily");
    AddMainCamera();
    EnsureLocalization();
    // The manager of the first scene of a run stays; a second one would play its own music.
    if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
    AddSfxManager();

    auto* backdrop = AddOverlayCanvas("Backdrop", -10);
    AddDriftingSquares(backdrop->transform(), kAccent);
    auto* ui = AddOverlayCanvas("DailyCanvas", 10);
    auto& root = ui->transform();
    // The fields are filled in over the rest of this function, so nothing that runs inside
    // AddComponent can count on them yet.
    auto* screen = ui->AddComponent<DailyScreen>();
    screen->LevelScene = LevelScene::kName;
    screen->starLit = LevelScene::kStarGold;
    screen->starUnlit = LevelScene::kStarEmpty;
    screen->markLit = kAccent;
    screen->markUnlit = kControl;

    auto* back = AddButton(root, "Back", {-284, 572}, {100, 100}, kControl, 28);
    LevelIcons::Home(back->transform(), {0, 0}, kInk);
    back->onClick.Subscribe(*screen, [screen] { screen->Back(); });

    AddLabel(root, "dailyTitle", {0, 460}, {640, 80}, 56, kInk);
    screen->DateLabel = Localized(AddLabel(root, "dailyDate", {0, 392}, {640, 44}, 30, kMuted, false));

    auto& card = AddPanel(root, "Card", {0, 60}, {620, 560}, kPanel, ImageShape::RoundedRectangle, 32)->transform();
    AddLabel(card, "dailyDifficulty", {0, 232}, {560, 34}, 22, kTeal);
    // Seven squares centred on the card: i = 0 lands at x = -210, i = 3 at 0 and i = 6 at 210. At
    // 52 wide and 70 apart they leave gaps of 18.
    for (int i = 0; i < 7; ++i)
        screen->WeekMarks[static_cast<std::size_t>(i)] =
            AddPanel(card, "Day" + std::to_string(i), {(i - 3) * 70.f, 176}, {52, 52}, kControl,
                     ImageShape::RoundedRectangle, 12)
                ->GetComponent<engine::Image>();
    // The middle star stands 16 higher and is larger, 96 against 80. All three start in the empty
    // colour.
    for (int i = 0; i < 3; ++i)
        screen->Stars[static_cast<std::size_t>(i)] =
            AddText(card, "Star" + std::to_string(i), kStar, {(i - 1) * 110.f, i == 1 ? 72.f : 56.f}, {100, 100},
                    i == 1 ? 96 : 80, LevelScene::kStarEmpty);
    screen->StarsLabel = Localized(AddLabel(card, "dailyStars0", {0, -20}, {560, 40}, 28, kInk));
    AddPanel(card, "Rule", {0, -72}, {520, 4}, kControl, ImageShape::RoundedRectangle, 2);
    // A bare number needs no translation, so this is plain text, while the line under it is kept
    // as a LocalizedText.
    screen->StreakCount = AddText(card, "StreakCount", "0", {0, -130}, {300, 80}, 68, kAccent, true);
    screen->StreakLabel = Localized(AddLabel(card, "dailyStreakNone", {0, -200}, {560, 40}, 24, kMuted, false));

    // The pill starts with the "dailyPreparing" wording. AddPill hands back the button, so its
    // label has to be looked up among the children for the screen to change it later.
    auto* play = AddPill(root, "Play", {0, -340}, {480, 116}, kPrimary, "dailyPreparing", 44, LevelIcons::Play);
    screen->PlayButton = play;
    screen->PlayLabel = play->GetComponentInChildren<engine::LocalizedText>();
    play->onClick.Subscribe(*screen, [screen] { screen->Play(); });
    AddLabel(root, "dailyNote", {0, -450}, {640, 40}, 24, kMuted, false);
}

}  // namespace

// Only the builder is stored here, and nothing is made until the scene manager runs it.
void RegisterDailyScene() { engine::SceneManager::Register(DailySession::kScreen, BuildDaily); }
