/*
 * Copies the state of live pieces into plain records and writes it back for an undo. For each
 * piece, Capture chooses between a fresh reading (CaptureLive) and its entry in the previous
 * snapshot, so a piece that is still busy appears as it last came to rest. Restore goes over the
 * records twice, first emptying the grid's table and then rebuilding each piece through
 * RestorePiece, and resumes play at the end. A piece's place and orientation are those of its
 * parent transform, the holder.
 */
#include "game/board/BoardSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/board/BombSquare.h"
#include "game/board/DiagonalSquare.h"
#include "game/board/DraggableSquare.h"
#include "game/board/EdgeSquare.h"
#include "game/board/FlickerSquare.h"
#include "game/board/Grid.h"
#include "game/board/ProblemSquare.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"
#include "game/board/StepSquare.h"

namespace {

// Null for a piece without a parent, so callers test the result before using it.
engine::Transform* HolderOf(const Square& square) { return square.transform().Parent(); }

}  // namespace

// A running glide is not tested here, because CaptureLive can record it by its target.
bool BoardSnapshot::Unfinished(const Square& square) {
    if (auto* turning = square.GetComponent<RotatableSquare>(); turning && turning->_isRotating) return true;
    if (auto* flicked = square.GetComponent<FlickerSquare>(); flicked && flicked->_isMoving) return true;
    if (auto* dragged = square.GetComponent<DraggableSquare>(); dragged && dragged->isDraging) return true;
    return false;
}

bool BoardSnapshot::AnyHeld(const std::vector<engine::Ref<Square>>& pieces) {
    for (auto& piece : pieces)
        if (auto* square = piece.Get())
            if (auto* dragged = square->GetComponent<DraggableSquare>(); dragged && dragged->isDraging) return true;
    return false;
}

bool BoardSnapshot::AnyUnfinished(const std::vector<engine::Ref<Square>>& pieces) {
    for (auto& piece : pieces)
        if (auto* square = piece.Get(); square && Unfinished(*square)) return true;
    return false;
}

// BombSquare::Explode sets its exploded flag before raising the finish event, so this already
// answers true while that event is handled.
bool BoardSnapshot::IsAftermath(const Square& square) {
    if (auto* bomb = square.GetComponent<BombSquare>(); bomb && bomb->Exploded()) return true;
    if (auto* timed = square.GetComponent<ProblemSquare>(); timed && timed->TurningBack()) return true;
    return false;
}

PieceSnapshot BoardSnapshot::CaptureLive(const Grid& grid, Square& square, bool finishing) {
    PieceSnapshot s;
    s.square = &square;
    s.line = square.currentLine;
    s.column = square.currentColumn;
    // The table decides, by address: an empty cell or another piece in it gives false. The
    // coordinates index the table directly, so they must be valid even for a piece that has left
    // the board.
    s.onBoard = grid.Squares()[static_cast<size_t>(s.line)][static_cast<size_t>(s.column)] == &square;
    s.sides = square.sides;
    if (engine::Transform* holder = HolderOf(square)) {
        s.holderPosition = holder->Position();
        s.holderAngles = holder->EulerAngles();
    }
    // A glide onto a cell (or back) counts where it ends.
    if (auto* dragged = square.GetComponent<DraggableSquare>(); dragged && dragged->Glide().Running())
        s.holderPosition = dragged->Glide().Target();
    if (auto* flicked = square.GetComponent<FlickerSquare>(); flicked && flicked->Glide().Running())
        s.holderPosition = flicked->Glide().Target();
    if (auto* bomb = square.GetComponent<BombSquare>()) {
        s.timesLeft = bomb->_currentTimes;
        s.tapped = bomb->_interactionStart;
        s.exploded = bomb->Exploded();
    }
    if (auto* timed = square.GetComponent<ProblemSquare>()) {
        s.counting = timed->Counting();
        // Snapshots compare field by field, so a leftover time on a stopped countdown would make
        // two equal boards differ.
        s.timeLeft = s.counting ? timed->_currentTime : 0;
        s.turnBackTo = timed->_initialRotation;
        s.backSides = timed->BackSides();
        s.initialSides = timed->_initialSides;
        // Turning back: that move is counted, so it is recorded as it ends.
        if (timed->TurningBack()) s.holderAngles = timed->_initialRotation;
        // The turn of a tap has just ended: its countdown starts once this
        // finish event is through, unless the turn linked the piece.
        auto* turning = square.GetComponent<RotatableSquare>();
        // Relies on _isRotating still being set while the finish event is handled. With a BackTime
        // of 5, an unlinked piece is recorded as counting with 5 left, a linked one as not
        // counting with 0.
        if (finishing && turning && turning->_isRotating && !timed->Counting() && !timed->TurningBack()) {
            s.counting = !grid.CheckSquare(&square);
            s.timeLeft = s.counting ? timed->BackTime : 0;
        }
    }
    return s;
}

BoardSnapshot BoardSnapshot::Capture(const Grid& grid, const std::vector<engine::Ref<Square>>& pieces,
                                     const Square* finishing, const BoardSnapshot* previous) {
    BoardSnapshot out;
    out.playEnded_ = grid.PlayEnded();
    for (auto& piece : pieces) {
        Square* square = piece.Get();
        if (!square) continue;
        const bool isFinishing = square == finishing;
        // The finishing piece is exempt because its busy flag can still be set during its own
        // event; copying its old entry would lose the move just made. If A is still turning when B
        // finishes, B is read live and A is copied from previous.
        if (!isFinishing && previous && Unfinished(*square)) {
            // Recorded as its own last finished interaction left it.
            bool found = false;
            for (auto& before : previous->pieces_)
                if (before.square == square) {
                    out.pieces_.push_back(before);
                    found = true;
                }
            // A busy piece that previous does not list falls through to a live reading, so it is
            // not dropped from the snapshot.
            if (found) continue;
        }
        out.pieces_.push_back(CaptureLive(grid, *square, isFinishing));
    }
    return out;
}

// The order matters: running motion is stopped first so it cannot overwrite the restored values,
// then cell, sides and holder are set, and the bomb or timed state comes last. The caller must
// have checked that s.square is not empty.
void BoardSnapshot::RestorePiece(Grid& grid, const PieceSnapshot& s) {
    Square& square = *s.square;
    engine::Transform* holder = HolderOf(square);
    // Whatever the piece is doing stops here, without its finish event.
    if (holder) engine::tween::KillAll(*holder);
    if (auto* turning = square.GetComponent<RotatableSquare>()) turning->_isRotating = false;
    if (auto* flicked = square.GetComponent<FlickerSquare>()) {
        flicked->StopAllRoutines();
        flicked->_isMoving = false;
    }
    if (auto* dragged = square.GetComponent<DraggableSquare>()) {
        dragged->isDraging = false;
        // The remembered drag position moves along with the holder, so it does not keep a place
        // from the undone move.
        dragged->oldPos = s.holderPosition;
    }
    // With both parts zero, the next DiagonalSquare::OnPanned chooses its heading afresh.
    if (auto* diagonal = square.GetComponent<DiagonalSquare>()) diagonal->currentX = diagonal->currentY = 0;
    if (auto* edge = square.GetComponent<EdgeSquare>()) edge->col = nullptr;
    if (auto* step = square.GetComponent<StepSquare>()) {
        step->_positionChange = false;
        step->_collider = nullptr;
    }

    square.currentLine = s.line;
    square.currentColumn = s.column;
    square.sides = s.sides;
    // A blown bomb gets its coordinates back but no table entry, so its cell stays free for other
    // pieces.
    if (s.onBoard) grid.AddSquareCell(&square, s.line, s.column);
    if (holder) {
        holder->gameObject().SetActive(s.onBoard);
        holder->SetPosition(s.holderPosition);
        holder->SetEulerAngles(s.holderAngles);
    }
    // These parts can sit outside the holder, where its active state does not reach them;
    // BombSquare::Explode hides them one by one as well.
    for (auto& part : square.ObjectsToMove)
        if (part) part->gameObject().SetActive(s.onBoard);

    // Must follow the SetActive calls: Rewind relights a lit bomb only if it is active and
    // enabled, so an earlier call would leave a bomb brought back from hiding without its burning
    // fuse.
    if (auto* bomb = square.GetComponent<BombSquare>()) bomb->Rewind(s.timesLeft, s.tapped, s.exploded);
    if (auto* timed = square.GetComponent<ProblemSquare>())
        timed->Rewind(s.counting, s.timeLeft, s.turnBackTo, s.backSides, s.initialSides);
}

void BoardSnapshot::Restore(Grid& grid) const {
    // The table first, so no piece lands on a cell another still holds.
    for (auto& s : pieces_)
        if (s.square) grid.RemoveSquare(s.square.Get());
    for (auto& s : pieces_)
        if (s.square) RestorePiece(grid, s);
    // Play is only ever resumed here; a snapshot taken after play had ended leaves the grid's play
    // state as it is.
    if (!playEnded_) grid.ResumePlay();
}
