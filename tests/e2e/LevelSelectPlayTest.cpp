// The level select as a player meets it: the run starts on the world map
// with a saved progress, a finger drags the map down to an earlier level and
// taps it, the Level scene opens on that level, the level is solved with the
// solver's moves, and back on the map the level shows its new stars.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollRect.h"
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
#include "game/select/MapLevelButton.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/support/GameReset.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;

LM::LevelPtr Level(const std::string& args) {
    for (auto& g : LM::LevelManager::Config().Groups())
        for (auto& l : g->Levels())
            if (l->Args() == args) return l;
    return nullptr;
}

MapLevelButton* ButtonOf(const std::string& args) {
    auto* layout = GameObject::FindObjectOfType<LM::UI::Layout::FreeLayout>();
    return layout ? dynamic_cast<MapLevelButton*>(layout->FindButtonOfLevel(Level(args))) : nullptr;
}

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
}

int StarsShown(const MapLevelButton& b) {
    int n = 0;
    for (auto& s : b.Stars) n += s->ActiveSelf() ? 1 : 0;
    return n;
}

class LevelSelectPlayTest : public ::testing::Test {
protected:
    LevelSelectPlayTest() {
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        testing_support::ResetGameState();
        RegisterGameContent();
        for (const char* scene : {"Menu", "End"})
            if (!engine::SceneManager::IsRegistered(scene))
                engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    ~LevelSelectPlayTest() override { testing_support::ResetGameState(); }
    engine::testing::Harness h;
};

TEST_F(LevelSelectPlayTest, DragTheMapTapALevelPlayItAndSeeItsStarsOnTheMap) {
    // An earlier run: world 1 done, 1-3 with one star only, world 2 open.
    SaveManager::Instance().Init();
    LM::LevelManager::LevelProgress().Load();
    for (int i = 1; i <= 6; ++i) {
        Level("1-" + std::to_string(i))->AddVariable("Stars", i == 3 ? "1" : "3");
        Level("1-" + std::to_string(i))->SetIsComplete(true);
    }
    LM::LevelManager::Config().Groups()[1]->SetIsComplete(true);
    LM::LevelManager::Config().Groups()[2]->SetLock(false);
    LM::LevelManager::LevelProgress().Save();
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    ASSERT_TRUE(SaveManager::Instance().Commit());
    testing_support::RestartGame();

    // This run starts on the map, as `quadrelle --scene LevelSelect` does.
    h.LoadScene("LevelSelect");
    h.StepSeconds(1.5f);  // the map has glided to the level to play, 2-1
    auto* map = GameObject::FindObjectOfType<engine::ScrollRect>();
    ASSERT_TRUE(map);
    auto* target = ButtonOf("1-3");
    ASSERT_TRUE(target);
    EXPECT_EQ(StarsShown(*target), 1);
    auto onMap = [&] {
        engine::Vector3 p = map->transform().InverseTransformPoint(target->transform().Position());
        return std::abs(p.y) < 380.f;  // well inside the 1020 px high view
    };
    EXPECT_FALSE(onMap()) << "1-3 starts out of sight";
    for (int i = 0; i < 4 && !onMap(); ++i) h.DragScreen({360, 300}, {360, 800}, 0.25f);  // finger up the map
    ASSERT_TRUE(onMap()) << "the drag brought 1-3 into view";

    h.Click(target->gameObject());
    h.Step(3);
    ASSERT_EQ(ActiveScene(), "Level");
    h.WaitUntilTouchable();
    ASSERT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-3");
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_TRUE(controller);
    ASSERT_FALSE(controller->HasError());
    if (controller->CurrentGameLevel().HasTutorial) {
        h.StepSeconds(1);
        h.Click(*GameObject::Find("Play"));
        h.WaitUntilTouchable();  // the board settles after the overlay goes
    }
    const GameLevel& level = controller->CurrentGameLevel();
    auto pieces = BoardLayout::Pieces(*level.Grid);
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    for (auto& move : solution->sequence) {
        piecedriver::Play(h, *controller->GameGrid, pieces, move);
        pieces = BoardMoves::Apply(pieces, move);
    }
    ASSERT_TRUE(controller->IsFinished());
    h.StepSeconds(2);

    // Back to the map with the back key: 1-3 now shows three stars.
    h.PressBack();
    h.Step(3);
    ASSERT_EQ(ActiveScene(), "LevelSelect");
    target = ButtonOf("1-3");
    ASSERT_TRUE(target);
    EXPECT_EQ(StarsShown(*target), 3);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
