// The whole game as a player meets it, through pointer events only: the
// splash (skipped with a tap), the menu, the world map, each level won with
// the solver's moves, the next level, the new world celebrated on the map,
// the end of the game with its stars, the way back to the map and the menu,
// and the quit question. A small catalogue and level document of the
// test's own: world 1 with two turning levels, world 2 with one dragged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialog.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameExit.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/play/GameLevelManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/LevelMap.h"
#include "game/select/LevelMapAuthoring.h"
#include "game/select/MapLevelButton.h"
#include "game/select/UnlockPopup.h"
#include "game/services/GameService.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/support/GameReset.h"

namespace {

namespace fs = std::filesystem;
namespace LM = Tarn::LevelManager;
using engine::GameObject;

constexpr const char* kLevels = R"(<GameLevel><Levels>
  <Level id="1-1"><name>One turn</name> <moves>1</moves>
    <grid>0, 0, 0, 0 | 0, 0-1-0-0-0, 1-0-1-0-0, 0 | 0, 0, 0, 0 | 0, 0, 0, 0</grid></Level>
  <Level id="1-2"><name>Round the corner</name> <moves>4</moves>
    <grid>0, 0, 0, 0 | 0, 0-1-2-0-0, 1-0-0-0-1, 0 | 0, 2-0-2-0-0, 0, 0 | 0, 0, 0, 0</grid></Level>
  <Level id="2-1"><name>Slide in</name> <moves>1</moves>
    <grid>0, 0, 0, 0 | 0, 0-1-0-0-0, 0, 0 | 0, 0, 0, 0 | 0, 0, 0, 3-0-0-1-0</grid></Level>
</Levels></GameLevel>)";

// The game's achievements over this catalogue: the first win, world 1, and every level.
constexpr const char* kAchievements = R"({"IsActive": true, "Achievements": [
  {"Kind": "Level Achievement", "Name": "First", "Id": "quadrelle.first_win", "Progress": 100,
   "LevelType": "One", "Levels": ["W1L1"]},
  {"Kind": "Level Achievement", "Name": "World 1", "Id": "quadrelle.world1_complete", "Progress": 100,
   "LevelType": "Many", "Levels": ["W1L1", "W1L2"]},
  {"Kind": "Level Achievement", "Name": "All", "Id": "quadrelle.game_complete", "Progress": 100, "LevelType": "All", "Levels": []}
]})";

std::string Entry(const std::string& id, const std::string& name, int index, const std::string& scene,
                  const std::string& args, const std::string& type, bool lock) {
    return nlohmann::json{{"ID", id},     {"Name", name}, {"Index", index}, {"SceneInfo", {{"sceneName", scene}}},
                          {"Args", args}, {"Type", type}, {"Lock", lock}}
        .dump();
}

std::string Catalogue() {
    const std::string screens =
        Entry("6867fb6f-74fc-4221-9d04-fe32682be65c", "Menu", 0, "Menu", "", "OTHER", false) + "," +
        Entry("faf0cd70-c382-472e-a7de-cfef16e33048", "Level Select", 1, "LevelSelect", "", "OTHER", false) + "," +
        Entry("5d79e546-1fd9-456a-a532-2ddeab030980", "End", 2, "End", "", "OTHER", false) + "," +
        Entry("3cf62ede-3753-4332-bbdf-73e5e0c137ca", "Editor", 3, "Editor", "", "OTHER", false);
    const std::string world1 = Entry("W1L1", "Level 1-1", 0, "Level", "1-1", "LEVEL", false) + "," +
                               Entry("W1L2", "Level 1-2", 1, "Level", "1-2", "LEVEL", true);
    const std::string world2 = Entry("W2L1", "Level 2-1", 0, "Level", "2-1", "LEVEL", true);
    return R"({"ID": "WHOLE", "IsActive": true, "LevelBehaviour": "ON_BEFORE_COMPLETE", "BehaviourType": 2,
               "GroupBehaviour": "NEVER", "Groups": [)"
           R"({"ID": "G0", "Name": "Screens", "Index": 0, "Lock": false, "Levels": [)" +
           screens + "]}," + R"({"ID": "G1", "Name": "World 1", "Index": 1, "Lock": false, "Levels": [)" + world1 +
           "]}," + R"({"ID": "G2", "Name": "World 2", "Index": 2, "Lock": true, "Levels": [)" + world2 + "]}]}";
}

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
}

class WholeGameTest : public ::testing::Test {
protected:
    WholeGameTest() {
        root = h.DataDir() / "res";
        fs::create_directories(root / "LevelConfiguration");
        fs::create_directories(root / "LevelSelect");
        fs::create_directories(root / "AchievementConfig");
        std::ofstream(root / "AchievementConfig" / "Whole.json") << kAchievements;
        for (const char* shared : {"Audio", "Cenario", "Localization", "Splash", "GameService"})
            fs::create_directory_symlink(fs::path(QUADRELLE_RESOURCE_DIR) / shared, root / shared);
        std::ofstream(root / "settings.json") << R"({"savePassword": "whole-game", "gameService": "GooglePlay"})";
        std::ofstream(root / "Levels.xml") << kLevels;
        std::ofstream(root / "LevelConfiguration" / "Whole.json") << Catalogue();
        // The shipped map description without its bonus world, which this catalogue has not.
        std::ifstream shipped(fs::path(QUADRELLE_RESOURCE_DIR) / "LevelSelect" / "LayoutDescription.json");
        auto description = nlohmann::json::parse(shipped);
        description.erase("bonus");
        std::ofstream(root / "LevelSelect" / "LayoutDescription.json") << description.dump(2);
        engine::Resources::SetRoot(root);
        testing_support::ResetGameState();
        RegisterGameContent();
        // The level map of this catalogue, as quadrelle-levels layout --write makes it.
        LevelMap map = BuildLevelMap(LM::LevelConfig::FindActive(), LevelMapDescription::LoadShipped());
        std::ofstream(root / "LevelSelect" / "Layout.json") << map.ToJson().dump(2);
        engine::Resources::ClearCache();
        testing_support::RestartGame();
    }
    ~WholeGameTest() override {
        testing_support::ResetGameState();
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    }

    // Steps until the scene is the active one (a scene change takes a frame or two)
    // and takes presses.
    ::testing::AssertionResult ReachScene(const std::string& name, float seconds = 2) {
        const double until = h.world().unscaledTime + seconds;
        while (ActiveScene() != name && h.world().unscaledTime < until) h.Step();
        if (ActiveScene() == name) {
            h.WaitUntilTouchable();  // as a player looks before touching
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "still in " << ActiveScene() << ", not in " << name;
    }
    void Click(const std::string& name) {
        auto* obj = GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << name << " in " << ActiveScene();
        h.Click(*obj);
    }
    static MapLevelButton* ButtonOf(const std::string& args) { return MapButtonOf(args); }
    // Wins the open level with the solver's moves, played by pointer on the board.
    void WinLevel(const std::string& args) {
        ASSERT_TRUE(ReachScene("Level"));
        h.Step(2);
        auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
        ASSERT_NE(controller, nullptr);
        ASSERT_FALSE(controller->HasError());
        ASSERT_EQ(LM::LevelManager::CurrentLevel()->Args(), args);
        auto pieces = BoardLayout::Pieces(*controller->CurrentGameLevel().Grid);
        auto solution = LevelSolver::Solve(pieces);
        ASSERT_TRUE(solution) << args;
        for (auto& move : solution->sequence) {
            piecedriver::Play(h, *controller->GameGrid, pieces, move);
            pieces = BoardMoves::Apply(pieces, move);
        }
        ASSERT_TRUE(controller->IsFinished()) << args << " is won";
        h.StepSeconds(2);  // the end-of-level window comes in
    }
    void TapPopup() {
        auto* popup = GameObject::FindObjectOfType<UnlockPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->gameObject().ActiveInHierarchy()) << "the popup shows";
        h.Click(popup->Continue->gameObject());
        h.StepSeconds(2);  // the map glides to the world
    }
    void TapLevel(const std::string& args) {
        MapLevelButton* button = ButtonOf(args);
        ASSERT_NE(button, nullptr) << args;
        h.Click(button->gameObject());
    }

    engine::testing::Harness h;
    fs::path root;
};

TEST_F(WholeGameTest, FromTheSplashThroughEveryLevelToTheEndAndOut) {
    GameExit::Install();  // as the game does as it starts
    h.LoadScene("Splash");
    h.StepSeconds(1.5f);
    ASSERT_EQ(ActiveScene(), "Splash");
    h.TapScreen({360, 640});
    ASSERT_TRUE(ReachScene("Menu")) << "a tap skips the splash";
    h.Step();
    EXPECT_TRUE(GameService::IsStarted()) << "the player is signed in";
    EXPECT_TRUE(SaveManager::Instance().IsReady());

    Click("Play");
    ASSERT_TRUE(ReachScene("LevelSelect"));
    h.StepSeconds(2);  // the first visit opens world 1 and glides to it
    TapLevel("1-1");
    WinLevel("1-1");
    Click("Next");
    WinLevel("1-2");
    Click("Next");  // the last level of world 1: back to the map, which celebrates world 2
    ASSERT_TRUE(ReachScene("LevelSelect"));
    h.StepSeconds(1);
    TapPopup();
    TapLevel("2-1");
    WinLevel("2-1");
    Click("Next");  // the last level of the game
    ASSERT_TRUE(ReachScene("End"));
    h.Step(2);
    auto* total = GameObject::Find("Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetComponent<engine::Text>()->text, "\u2605 9 / 9") << "three wins at par, three stars each";

    // The end screen moves on to the map, which marks the end of the game.
    ASSERT_TRUE(ReachScene("LevelSelect", 14));
    h.StepSeconds(1);
    TapPopup();
    h.PressBack();
    ASSERT_TRUE(ReachScene("Menu"));
    h.PressBack();
    h.Step();
    ASSERT_FALSE(h.DialogsAsked().empty());
    EXPECT_EQ(h.DialogsAsked().back()->message, "Do you want to quit the game?");
    h.AnswerDialog(0);
    h.Step();
    EXPECT_TRUE(engine::Platform::QuitRequested());
    EXPECT_FALSE(engine::Platform::KeepScreenAwake());
    for (auto& e : h.log().Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    // The achievements reached the game service; what was won is in the store.
    for (const char* id : {"quadrelle.first_win", "quadrelle.world1_complete", "quadrelle.game_complete"})
        EXPECT_EQ(engine::Prefs::GetFloat(std::string("GameService.Achievement.") + id), 100.f) << id;
    testing_support::RestartGame();
    SaveManager::Instance().Init();
    LM::LevelManager::LevelProgress().Load();
    for (auto& g : LM::LevelManager::Config().Groups())
        for (auto& l : g->Levels())
            if (l->Type() == LM::Levels::LevelType::LEVEL) {
                EXPECT_TRUE(l->IsComplete()) << l->Args();
            }
}

}  // namespace
