#pragma once
// A fresh run of the shipped game on the headless harness: the game's
// process-wide state starts over, and every scene and template of the game
// is registered.
#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/play/GameLevelManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/support/GameReset.h"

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
