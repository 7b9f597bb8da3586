#pragma once
// The level's hint and its notice of a board that can no longer be solved,
// both from the solver working on the board as it is now (cells, turns, a
// bomb's taps, a running countdown), away from the frame (SolverWorker).
//
// Hint (the control, or H): the first time in a level a window says that
// a win after a hint earns at most two stars; once the player agrees, the
// piece of the next move of a fewest-moves solution glows and its gesture
// is shown, as soon as the board is at rest and the answer is in. The hint
// goes when the board changes.
//
// Notice: whenever the board comes to rest in a new position (after a move
// and what follows it by itself: a blast, a countdown that ends) with no
// solution within the moves left, a window says so and offers Undo and
// Restart (only Restart when there is nothing to undo). It waits while the
// level is paused, and says nothing when the solver gives up.
//
// What the solver has found is kept: a position on the way of a solution
// found before is answered at once, with no new search.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BoardMoves.h"
#include "game/board/PlacedPiece.h"
#include "game/play/SolverWorker.h"

namespace engine {
class Dialog;
}
class GameLevelManager;
class Grid;
class HintMarker;
class PauseScreen;

class HintController : public engine::Component {
public:
    // The most stars a win after a hint earns.
    static constexpr int kHintedStars = 2;

    static constexpr const char* kWarningTitleKey = "hintWarningTitle";
    static constexpr const char* kWarningMessageKey = "hintWarningMessage";
    static constexpr const char* kWarningShowKey = "hintWarningShow";
    static constexpr const char* kWarningCancelKey = "hintWarningCancel";
    static constexpr const char* kStuckMessageKey = "hintStuckMessage";
    static constexpr const char* kStuckUndoKey = "hintStuckUndo";
    static constexpr const char* kStuckRestartKey = "hintStuckRestart";

    engine::Ref<GameLevelManager> level;
    engine::Ref<Grid> grid;
    engine::Ref<HintMarker> marker;
    // Restart does what the pause window's does.
    engine::Ref<PauseScreen> pauseScreen;

    // The hint control and the H key.
    void RequestHint();
    // The notice's answer: Undo (0) or Restart (1); the notice without Undo
    // has Restart alone (0).
    void AnswerStuck(int result);

    // What the solver knows of a position with that many moves left.
    struct Known {
        enum class Kind { Unknown, Solvable, Stuck, GaveUp };
        Kind kind = Kind::Unknown;
        // Solvable: the fewest moves, and the next move of such a solution.
        int moves = 0;
        Move next;
    };
    Known Lookup(const std::vector<PlacedPiece>& pieces, int movesLeft) const;

    // Tests: another worker (threaded, or with its own search).
    void UseWorker(std::unique_ptr<SolverWorker> worker);
    SolverWorker* Worker() const { return worker_.get(); }
    bool HintUsed() const { return hintUsed_; }
    // A hint was asked for and is not yet shown.
    bool HintWanted() const { return wantHint_; }
    // The move the hint on the board shows, while it shows one.
    const std::optional<Move>& HintShown() const { return shownHint_; }
    const std::shared_ptr<engine::Dialog>& WarningDialog() const { return warning_; }
    const std::shared_ptr<engine::Dialog>& StuckDialog() const { return stuck_; }
    // Searches asked of the worker so far.
    int Searches() const { return searches_; }

    // The pieces sorted by cell: one order for a position however it came about.
    static void Normalize(std::vector<PlacedPiece>& pieces);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TakeAnswer();
    void Ask(const std::vector<PlacedPiece>& pieces, int movesLeft);
    void ShowHint(const Move& move);
    void HideHint();
    void ShowStuck();
    void Restart();
    bool DialogOpen() const;
    void Awake(bool on);

    std::unique_ptr<SolverWorker> worker_;
    // The position last asked about, and its bound.
    std::vector<PlacedPiece> asked_;
    int askedBound_ = -1;
    bool askedPending_ = false;
    // A fewest-moves solution's positions, its start first, and its moves.
    std::vector<std::vector<PlacedPiece>> path_;
    std::vector<Move> pathMoves_;
    // Positions with no solution within a bound, and where the search gave up.
    std::vector<std::pair<std::vector<PlacedPiece>, int>> noWay_;
    std::vector<std::pair<std::vector<PlacedPiece>, int>> gaveUp_;

    // The board as read this frame (kept: read every frame, allocated once).
    std::vector<PlacedPiece> now_;
    std::vector<std::string> unknown_;
    std::vector<PlacedPiece> hinted_;
    std::optional<Move> shownHint_;
    std::optional<std::vector<PlacedPiece>> stuckAt_;
    std::shared_ptr<engine::Dialog> warning_;
    std::shared_ptr<engine::Dialog> stuck_;
    bool stuckHasUndo_ = false;
    bool warned_ = false;
    bool wantHint_ = false;
    bool hintUsed_ = false;
    bool closing_ = false;
    int searches_ = 0;
};
