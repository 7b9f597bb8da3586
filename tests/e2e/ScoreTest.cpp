// The score of the shipped game: the results window says how many moves a
// win took against the level's par and the best so far, the map's button
// shows the best, and the best is saved with the progress, only ever lower.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/LevelScore.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/VictoryWindow.h"
#include "game/save/SaveManager.h"
#include "game/select/MapLevelButton.h"
#include "tests/e2e/ShippedGame.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;

class ScoreTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        engine::Platform::SetSystemLanguage("en-US");
    }
    GameLevelManager* Open(const std::string& args) {
        LevelLauncher::Open(args);
        h.Step(2);
        h.WaitUntilTouchable();
        return GameObject::FindObjectOfType<GameLevelManager>();
    }
    // Level 1-3, won after `detour` taps that turn its piece at (2, 1) round
    // (a multiple of four: the board as it began), then the solver's fewest moves.
    GameLevelManager* Win1_3(int detour) {
        GameLevelManager* controller = Open("1-3");
        if (!controller) return nullptr;
        auto pieces = BoardLayout::Pieces(*controller->CurrentGameLevel().Grid);
        Move turn;
        turn.line = 2;
        turn.column = 1;
        for (int i = 0; i < detour; ++i) {
            piecedriver::Play(h, *controller->GameGrid, pieces, turn);
            pieces = BoardMoves::Apply(pieces, turn);
        }
        if (!SolveByTouch(*controller)) return nullptr;
        h.StepSeconds(3);
        return controller;
    }
    // The text shown by the object of that name, or why there is none.
    static std::string Shown(const char* name) {
        auto* obj = GameObject::Find(name);
        if (!obj || !obj->ActiveInHierarchy()) return "(hidden)";
        return obj->GetComponent<engine::Text>()->text;
    }
    static LM::LevelPtr Level(const std::string& args) {
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels())
                if (level->Args() == args) return level;
        return nullptr;
    }
    // A new run over the same data, through the menu (which reads the progress).
    void NewRun() {
        testing_support::RestartGame();
        h.LoadScene("Menu");
        h.Step(2);
    }
    // The text on the map's button of a level, "(hidden)" when it shows no best.
    std::string MapBest(const std::string& args) {
        h.LoadScene("LevelSelect");
        h.StepSeconds(1.5f);
        for (auto* button : GameObject::FindObjectsOfType<MapLevelButton>())
            if (button->Level() && button->Level()->Args() == args) {
                if (!button->BestTag || !button->BestTag->ActiveInHierarchy()) return "(hidden)";
                return button->BestMoves->GetComponent<engine::Text>()->text;
            }
        return "(no button)";
    }
};

TEST_F(ScoreTest, TheWindowShowsTheMovesAgainstParAndTheBestThatOnlyGoesDown) {
    GameLevelManager* controller = Win1_3(4);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->IsFinished());
    const int par = controller->CurrentGameLevel().Moves;
    const int detoured = 4 + par;
    EXPECT_EQ(controller->WinMoves(), detoured);
    EXPECT_EQ(Shown("ScoreMoves"), std::to_string(detoured) + " moves, par " + std::to_string(par));
    EXPECT_EQ(Shown("ScoreBest"), "Best: " + std::to_string(detoured)) << "a first win is no record yet";

    // Won in fewer: a new best. Then in more: the best stays.
    controller = Win1_3(0);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Shown("ScoreMoves"), std::to_string(par) + " moves, par " + std::to_string(par));
    EXPECT_EQ(Shown("ScoreBest"), "New best: " + std::to_string(par) + "!");
    controller = Win1_3(8);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Shown("ScoreMoves"), std::to_string(8 + par) + " moves, par " + std::to_string(par));
    EXPECT_EQ(Shown("ScoreBest"), "Best: " + std::to_string(par));
    EXPECT_EQ(LM::LevelScore::Best(*Level("1-3")), par);
}

TEST_F(ScoreTest, ALossShowsTheBestAloneAndOnlyOnceTheLevelWasWon) {
    GameLevelManager* controller = Open("1-3");
    ASSERT_NE(controller, nullptr);
    TurnUntilTheLevelEnds(*controller, 2, 1);
    h.StepSeconds(3);
    ASSERT_EQ(controller->CurrentMoves(), 0);
    EXPECT_EQ(Shown("ScoreMoves"), "(hidden)");
    EXPECT_EQ(Shown("ScoreBest"), "(hidden)");

    controller = Win1_3(4);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->IsFinished()) << controller->CurrentMoves();
    const int best = *LM::LevelScore::Best(*Level("1-3"));
    controller = Open("1-3");
    ASSERT_NE(controller, nullptr);
    TurnUntilTheLevelEnds(*controller, 2, 1);
    h.StepSeconds(3);
    EXPECT_EQ(Shown("ScoreMoves"), "(hidden)");
    EXPECT_EQ(Shown("ScoreBest"), "Best: " + std::to_string(best));
}

// The best is saved with the win, read back by a new run and shown on the
// map; a save from before the score (stars, no best) reads as it did and
// shows no best until the next win.
TEST_F(ScoreTest, TheBestSurvivesARestartAndAnOlderSaveHasNone) {
    h.LoadScene("Menu");
    h.Step(2);
    ASSERT_NE(Win1_3(4), nullptr);
    const int best = *LM::LevelScore::Best(*Level("1-3"));
    // Older save: level 1-2 won with three stars before the score existed.
    LM::LevelPtr older = Level("1-2");
    older->AddVariable("Stars", "3");
    older->SetIsComplete(true);
    LM::LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());
    // The best travels in the progress text as a level variable.
    const std::string text = SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey());
    EXPECT_NE(text.find(std::string(LM::LevelScore::kVariable) + "|@|" + std::to_string(best)), std::string::npos)
        << text;

    NewRun();
    EXPECT_EQ(LM::LevelScore::Best(*Level("1-3")), best);
    EXPECT_EQ(LM::LevelScore::Best(*Level("1-2")), std::nullopt);
    EXPECT_EQ(Level("1-2")->GetVariable("Stars"), "3");
    EXPECT_EQ(MapBest("1-3"), "Best " + std::to_string(best));
    EXPECT_EQ(MapBest("1-2"), "(hidden)");
    EXPECT_EQ(MapBest("1-4"), "(hidden)") << "not won";
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, LM::LevelScore::kVariable));

    // The older level's next win sets its first best.
    GameLevelManager* controller = Open("1-2");
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(SolveByTouch(*controller));
    h.StepSeconds(3);
    EXPECT_EQ(LM::LevelScore::Best(*Level("1-2")), controller->CurrentGameLevel().Moves);
}

}  // namespace
