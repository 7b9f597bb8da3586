#pragma once
// The board as it stood after a finished interaction, and putting it back
// (undo): every piece's cell, side codes, holder place and orientation, and
// what its kind keeps (a bomb's fuse and whether it has blown, a timed
// piece's countdown and where its turn back goes).
//
// A piece in the middle of an interaction that has not finished yet (a turn
// under way, a slide, a drag) is recorded as it stood after its own last
// finished one, so a snapshot never holds half a move. A glide onto a cell
// is recorded at its end.
//
// Restore stops whatever the pieces are doing (turns, glides, slides, a
// burning fuse, a turn back) without raising any finish event, and puts the
// live piece objects back: the same objects, so every reference to them
// stays good. A blown bomb comes back onto its cell.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/Sides.h"

class Grid;
class Square;

struct PieceSnapshot {
    engine::Ref<::Square> square;
    // False once a bomb has blown up (the piece is off the board, hidden).
    bool onBoard = true;
    int line = 0;
    int column = 0;
    SideCodes sides{};
    engine::Vector3 holderPosition;
    engine::Vector3 holderAngles;  // world Euler angles
    // A bomb's taps left, whether it was ever tapped, whether it has blown.
    int timesLeft = 0;
    bool tapped = false;
    bool exploded = false;
    // A timed piece's countdown, and where its turn back goes.
    bool counting = false;
    float timeLeft = 0;
    engine::Vector3 turnBackTo;
    SideCodes backSides{};
    SideCodes initialSides{};

    bool operator==(const PieceSnapshot&) const = default;
};

class BoardSnapshot {
public:
    // The board now. finishing: the piece whose finish event is being
    // handled (recorded as that interaction leaves it), or null. previous:
    // the last snapshot, for the pieces whose own interaction is still under
    // way (null when none can be, before the first move).
    static BoardSnapshot Capture(const Grid& grid, const std::vector<engine::Ref<::Square>>& pieces,
                                 const ::Square* finishing = nullptr, const BoardSnapshot* previous = nullptr);
    // Puts every recorded piece back as recorded, and the board's table with them.
    void Restore(Grid& grid) const;

    // The finish event of square is the aftermath of the interaction before
    // it: a bomb's blast or a timed piece's turn back.
    static bool IsAftermath(const ::Square& square);
    // A piece is held by the player (a drag under way).
    static bool AnyHeld(const std::vector<engine::Ref<::Square>>& pieces);
    // A piece is in the middle of an interaction not yet counted (a turn or
    // a slide under way).
    static bool AnyUnfinished(const std::vector<engine::Ref<::Square>>& pieces);

    const std::vector<PieceSnapshot>& Pieces() const { return pieces_; }
    bool PlayEnded() const { return playEnded_; }

    bool operator==(const BoardSnapshot&) const = default;

private:
    static PieceSnapshot CaptureLive(const Grid& grid, ::Square& square, bool finishing);
    static bool Unfinished(const ::Square& square);
    static void RestorePiece(Grid& grid, const PieceSnapshot& s);

    std::vector<PieceSnapshot> pieces_;
    bool playEnded_ = false;
};
