/*
 * Decides on each frame what to tell the player about the board: a hint, the notice that it is
 * lost, or nothing yet. OnUpdate takes in a finished search, reads and sorts the pieces and calls
 * Lookup, which answers from earlier findings; an unknown position goes to the worker through Ask,
 * and a later frame picks up the result. RequestHint merely records the wish, and ShowHint runs
 * from OnUpdate once a solution is known. Positions are compared as vectors, element by element,
 * so they must pass Normalize before being stored or looked up.
 */
#include "game/play/HintController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/input/Input.h"
#include "engine/ui/LocalizedText.h"
#include "game/board/Grid.h"
#include "game/board/LiveBoard.h"
#include "game/play/GameLevelManager.h"
#include "game/play/HintGesture.h"
#include "game/play/HintMarker.h"
#include "game/play/PauseScreen.h"

namespace {

std::string Text(const char* key) { return engine::LocalizedText::Lookup(key); }

// A few positions are enough: a player leaves each one by the next move.
constexpr size_t kKeptPositions = 32;

template <class List>
void Keep(List& list, typename List::value_type entry) {
    // The oldest entry makes room, so the list never grows past 32 and the linear search in Lookup
    // stays short.
    if (list.size() >= kKeptPositions) list.erase(list.begin());
    list.push_back(std::move(entry));
}

}  // namespace

void HintController::Normalize(std::vector<PlacedPiece>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const PlacedPiece& a, const PlacedPiece& b) {
        return BoardMoves::CellOf(a.line, a.column) < BoardMoves::CellOf(b.line, b.column);
    });
}

void HintController::OnCreate() {
    // A worker handed over earlier through UseWorker is kept.
    if (!worker_) worker_ = std::make_unique<SolverWorker>();
}

void HintController::UseWorker(std::unique_ptr<SolverWorker> worker) {
    worker_ = std::move(worker);
    // The new worker knows nothing of the old question; left pending, it would make Ask skip the
    // same position and wait for an answer that never comes.
    askedPending_ = false;
    Awake(false);
}

void HintController::OnDestroy() {
    // Set before the windows are closed below: their callbacks hold this object, and result 1
    // would otherwise count as an answer and restart the level.
    closing_ = true;
    Awake(false);
    // The search is called off and its thread ends with the worker.
    worker_.reset();
    // A window of this level does not stay over the next screen.
    for (auto* dialog : {&warning_, &stuck_})
        if (*dialog && (*dialog)->IsOpen()) engine::Dialogs::Post(*dialog, 1);
}

bool HintController::DialogOpen() const { return (warning_ && warning_->IsOpen()) || (stuck_ && stuck_->IsOpen()); }

// Searches the known solution first, then the failed searches, and leaves the kind Unknown when
// none of them covers the position. With 4 positions and 3 moves on the path, a board equal to
// position 1 has 4 - 1 - 1 = 2 moves to go and continues with move 1; with only 1 move left it is
// Stuck, since no shorter solution exists.
HintController::Known HintController::Lookup(const std::vector<PlacedPiece>& pieces, int movesLeft) const {
    Known known;
    for (size_t i = 0; i + 1 < path_.size(); ++i)
        if (path_[i] == pieces) {
            // The rest of a fewest-moves solution is one from here too.
            known.moves = static_cast<int>(path_.size() - 1 - i);
            known.next = pathMoves_[i];
            known.kind = known.moves <= movesLeft ? Known::Kind::Solvable : Known::Kind::Stuck;
            return known;
        }
    if (!path_.empty() && path_.back() == pieces) {
        // Moves stays 0 here and next is meaningless; OnUpdate tests for 0 before showing a hint.
        known.kind = Known::Kind::Solvable;  // solved as it lies
        return known;
    }
    // No solution within 5 moves also rules out 3, but says nothing about 6, so a larger bound on
    // record is enough.
    for (const auto& [position, bound] : noWay_)
        if (bound >= movesLeft && position == pieces) {
            known.kind = Known::Kind::Stuck;
            return known;
        }
    // Giving up proves nothing about another bound, so only the same one counts.
    for (const auto& [position, bound] : gaveUp_)
        if (bound == movesLeft && position == pieces) {
            known.kind = Known::Kind::GaveUp;
            return known;
        }
    return known;
}

void HintController::Ask(const std::vector<PlacedPiece>& pieces, int movesLeft) {
    // OnUpdate comes here on every frame while the answer is out; without this test each frame
    // would submit the search again.
    if (askedPending_ && asked_ == pieces && askedBound_ == movesLeft) return;
    // TakeAnswer reads the next answer as being about asked_ and askedBound_, so these must change
    // together with every Submit.
    asked_ = pieces;
    askedBound_ = movesLeft;
    askedPending_ = true;
    ++searches_;
    worker_->Submit({pieces, movesLeft});
    Awake(true);
}

// While the search runs the frames go on, so its answer is seen at once.
void HintController::Awake(bool on) {
    if (auto* world = engine::World::CurrentOrNull()) world->SetAnimating(*this, on);
}

void HintController::TakeAnswer() {
    if (!worker_ || !askedPending_) return;
    auto answer = worker_->Take();
    if (!answer) return;
    askedPending_ = false;
    Awake(false);
    switch (answer->kind) {
        case SolverWorker::Answer::Kind::Solved: {
            try {
                // Replays the solution from the position asked about, sorting after each move so
                // that the steps can be compared with the live board. The path is built aside: if
                // a move throws, path_ and pathMoves_ keep their old, matching contents, with one
                // position more than moves.
                std::vector<std::vector<PlacedPiece>> path{asked_};
                for (const Move& m : answer->solution.sequence) {
                    path.push_back(BoardMoves::Apply(path.back(), m));
                    Normalize(path.back());
                }
                path_ = std::move(path);
                pathMoves_ = answer->solution.sequence;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Hint: the solution does not play: ") + e.what());
                // Filed as given up, so that the same position is not searched again on the next
                // frame.
                Keep(gaveUp_, {asked_, askedBound_});
            }
            break;
        }
        case SolverWorker::Answer::Kind::NoSolution: Keep(noWay_, {asked_, askedBound_}); break;
        case SolverWorker::Answer::Kind::GaveUp:
            engine::Log::Warning("Hint: the solver gave up on this board: " + answer->trouble);
            Keep(gaveUp_, {asked_, askedBound_});
            break;
    }
}

void HintController::OnUpdate() {
    if (!level || !grid || !worker_) return;
    // Comes before the check of the level's state, so that an answer arriving after the level has
    // ended still switches the frame request off.
    TakeAnswer();
    GameLevelManager& game = *level;
    if (!game.IsPlaying()) {
        HideHint();
        wantHint_ = false;
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::H)) RequestHint();

    const LiveBoard::Calm calm = LiveBoard::Calmness(*grid);
    if (calm.moving) {
        // The player is making a move: the hint has done its work.
        HideHint();
        return;
    }
    unknown_.clear();
    LiveBoard::Read(*grid, now_, &unknown_);
    // A board the solver cannot model (or not built yet) gets neither.
    if (!unknown_.empty() || now_.empty()) return;
    Normalize(now_);
    // Also catches changes without a move in progress, such as an undo.
    if (shownHint_ && now_ != hinted_) HideHint();

    const int movesLeft = game.CurrentMoves();
    const Known known = Lookup(now_, movesLeft);
    const bool still = calm.Still();
    switch (known.kind) {
        case Known::Kind::Unknown:
            // A countdown settles by itself; only a hint asked meanwhile cannot wait for it.
            if (still || wantHint_) Ask(now_, movesLeft);
            return;
        case Known::Kind::Solvable:
            // The wish stays set while a window is open, and the hint appears after it closes.
            if (wantHint_ && !DialogOpen()) {
                if (known.moves > 0)
                    ShowHint(known.next);
                else
                    wantHint_ = false;
            }
            return;
        case Known::Kind::GaveUp: wantHint_ = false; return;
        case Known::Kind::Stuck:
            if (!still) return;  // the solver's answer during a countdown proves nothing
            wantHint_ = false;
            // stuckAt_ keeps the window from opening again on every frame for the position it was
            // last shown for.
            if (!game.IsPaused() && !DialogOpen() && stuckAt_ != now_) ShowStuck();
            return;
    }
}

void HintController::RequestHint() {
    if (!level || !level->IsPlaying() || level->IsPaused() || DialogOpen()) return;
    // Nor while the board takes no touch (a lesson over it).
    if (level->Camera2D && !level->Camera2D->InputLayerEnabled()) return;
    // Once the player has agreed, a request only sets the wish; OnUpdate shows the hint when the
    // answer is there.
    if (warned_) {
        wantHint_ = true;
        return;
    }
    warning_ = engine::Dialogs::ShowQuestion(*this, Text(kWarningTitleKey), Text(kWarningMessageKey),
                                             Text(kWarningShowKey), Text(kWarningCancelKey), [this](int result) {
                                                 // Result 0 is the button that shows the hint;
                                                 // anything else leaves warned_ unset, so the next
                                                 // request asks again.
                                                 if (closing_ || result != 0) return;
                                                 warned_ = true;
                                                 wantHint_ = true;
                                             });
}

void HintController::ShowHint(const Move& move) {
    wantHint_ = false;
    hintUsed_ = true;
    hinted_ = now_;
    // The cap and hintUsed_ are set before the marker is looked at, so the hint costs its star
    // even in a scene without a marker.
    level->CapStars(kHintedStars);
    shownHint_ = move;
    if (!marker) return;
    const HintGesture gesture = HintGesture::For(now_, move);
    std::vector<engine::Vector3> points;
    // The gesture's cell numbers, line * 4 + column, index the grid's cells directly.
    for (int cell : gesture.way) points.push_back(grid->Cells[static_cast<size_t>(cell)]->Position());
    marker->Show(gesture, std::move(points));
}

void HintController::HideHint() {
    if (!shownHint_) return;
    shownHint_.reset();
    if (marker) marker->Hide();
}

void HintController::ShowStuck() {
    stuckAt_ = now_;
    // Remembered for AnswerStuck, because result 0 means Undo in the window with two buttons but
    // Restart in the one with a single button.
    stuckHasUndo_ = level->CanUndo();
    auto answer = [this](int result) {
        if (!closing_) AnswerStuck(result);
    };
    if (stuckHasUndo_)
        stuck_ = engine::Dialogs::ShowQuestion(*this, "", Text(kStuckMessageKey), Text(kStuckUndoKey),
                                               Text(kStuckRestartKey), answer);
    else
        stuck_ = engine::Dialogs::ShowMessage(*this, "", Text(kStuckMessageKey), Text(kStuckRestartKey), answer);
}

void HintController::AnswerStuck(int result) {
    if (!level) return;
    if (stuckHasUndo_ && result == 0) {
        // If the undo is refused by the time the player answers, the level restarts instead of
        // leaving the player on a lost board.
        if (level->Undo()) return;
        engine::Log::Warning("Hint: there was nothing to undo; the level starts again");
    }
    Restart();
}

void HintController::Restart() {
    level->PauseChange(false);
    // Without a pause screen wired, the level is reloaded directly.
    if (pauseScreen)
        pauseScreen->OnRealoadSelected();
    else
        level->RealoadLevel();
}
