#pragma once
// Plays the game by itself (quadrelle --autoplay), for demos and for tests:
// in every level scene it reads the board, asks the solver for the fewest
// moves and makes them through the real input path (pointer events injected
// at a finger's pace), presses the tutorial's button and the end window's
// "next"; outside a level (menu, level select) it opens the first level of
// the catalogue that has not been won with three stars yet. In the preview
// it plays the level document once round. When nothing is left it logs a
// summary and, if asked, ends the run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/board/BoardMoves.h"
#include "game/board/PlacedPiece.h"

class Grid;
struct FingerStroke;

class Autoplayer : public engine::Component {
public:
    struct Result {
        std::string level;  // "W-L"
        bool won = false;
        int stars = 0;
        int moves = 0;        // the solver's
        std::string trouble;  // why it was not won, when it was not
    };

    // The finger rests this long between moves and before a button.
    float pause = 0.35f;
    // World units the finger travels a frame while dragging.
    float fingerStep = 0.5f;
    // Ends the run when every level is played.
    bool quitWhenDone = true;

    // The one autoplayer of the run, kept across scenes; made on first use.
    static Autoplayer& Start();
    static Autoplayer* Instance();

    const std::vector<Result>& Results() const { return results_; }
    bool Done() const { return done_; }
    // 0 when at least one level was played and every one was won with
    // three stars; 1 otherwise.
    int ExitCode() const;
    // The exit code of the last autoplay that finished in this process (it
    // outlives the world); 1 when none has.
    static int RunExitCode();
    // Forgets the last run's exit code.
    static void ResetForTests();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    engine::Routine PlayLevelScene();
    engine::Routine PlayPreviewScene();
    // Solves the board and makes the moves; false (with the reason in
    // trouble) when it cannot.
    engine::Routine PlayBoard(engine::Ref<Grid> grid, std::string* trouble, bool* played);
    engine::Routine Make(engine::Ref<Grid> grid, const FingerStroke& stroke);
    engine::Routine Press(engine::Vector2 screen);
    engine::Routine WaitSeconds(float seconds);
    // Waits until the board holds the position (false after the timeout).
    engine::Routine Settle(engine::Ref<Grid> grid, std::vector<PlacedPiece> expected, bool* settled);
    // Opens the next catalogue level to play; false when none is left.
    bool OpenNextLevel();
    void Finish();

    std::vector<Result> results_;
    std::vector<std::string> tried_;
    bool done_ = false;
};
