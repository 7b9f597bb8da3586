#pragma once
// A fresh run of the shipped game on the headless harness: the game's
// process-wide state starts over, and every scene and template of the game
// is registered.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/play/GameLevelManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/MapLevelButton.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/support/GameReset.h"

// The world map's button of the catalogue level "W-L", when the map is open.
inline MapLevelButton* MapButtonOf(const std::string& args) {
    auto* layout = engine::GameObject::FindObjectOfType<Tarn::LevelManager::UI::Layout::FreeLayout>();
    if (!layout) return nullptr;
    for (auto& g : Tarn::LevelManager::LevelManager::Config().Groups())
        for (auto& l : g->Levels())
            if (l->Args() == args) return dynamic_cast<MapLevelButton*>(layout->FindButtonOfLevel(l));
    return nullptr;
}

struct ShippedGame {
    ShippedGame() {
        testing_support::ResetGameState();
        RegisterGameContent();
    }
    ~ShippedGame() { testing_support::ResetGameState(); }

    // Plays the solver's fewest moves on the open level by touch; false
    // when the solver finds none.
    bool SolveByTouch(GameLevelManager& controller) {
        auto pieces = BoardLayout::Pieces(*controller.CurrentGameLevel().Grid);
        auto solution = LevelSolver::Solve(pieces);
        if (!solution) return false;
        for (auto& move : solution->sequence) {
            piecedriver::Play(h, *controller.GameGrid, pieces, move);
            pieces = BoardMoves::Apply(pieces, move);
        }
        return true;
    }
    // Turns the piece at (line, column) round and round until the level ends.
    void TurnUntilTheLevelEnds(GameLevelManager& controller, int line, int column) {
        auto pieces = BoardLayout::Pieces(*controller.CurrentGameLevel().Grid);
        Move turn;
        turn.line = line;
        turn.column = column;
        while (!controller.IsFinished() && controller.CurrentMoves() > 0) {
            piecedriver::Play(h, *controller.GameGrid, pieces, turn);
            pieces = BoardMoves::Apply(pieces, turn);
        }
    }

    engine::testing::Harness h;
};
