#pragma once
// The piece kinds of the level document and how each one moves. The body
// templates are built from this table, and the rules core and the solver
// read it, so the game and the solver cannot disagree about a kind.
#include <cstdint>
#include <optional>

// How a piece answers the player, one per kind.
enum class Motion : std::uint8_t {
    Fixed,         // never moves
    QuarterTurn,   // tap: a quarter turn clockwise
    HalfTurn,      // tap: a half turn
    FreeDrag,      // drag and drop on any empty cell
    DiagonalDrag,  // drag along one of its diagonals, up to the first piece
    EdgeDrag,      // drag around the outer ring of cells, up to the first piece
    Flick,         // flick: slides to the last empty cell before a piece or the edge
    Step,          // drag onto an empty cell of its row or column, at most kStepReach away
    Bomb,          // tap: a quarter turn; the kBombFuse-th turn lights it, and unless that
                   // turn solved the board it blows up and leaves the board (one more move)
    Timed,         // tap: a quarter turn; unless the piece is linked within kTimedSeconds
                   // it turns back to where it was before the last tap (one more move)
};

struct PieceKinds {
    static constexpr int kFixed = 0;
    static constexpr int kRotatable = 1;
    static constexpr int kVertical = 2;
    static constexpr int kDraggable = 3;
    static constexpr int kDiagonal = 4;
    static constexpr int kEdge = 5;
    static constexpr int kFlicker = 6;
    static constexpr int kStep = 7;
    static constexpr int kBomb = 8;
    static constexpr int kTimed = 9;

    // How many cells along its row or column the stepped piece may jump
    // (its template's MaxSteps).
    static constexpr int kStepReach = 1;
    // The flicked piece's sliding speed, world units per second.
    static constexpr float kFlickVelocity = 30.f;
    // Taps a bomb takes before it blows up (its template's TimesToExplod);
    // at most 3, so a bomb never comes back to how it was laid out.
    static constexpr int kBombFuse = 3;
    // A timed piece's countdown, seconds (its template's BackTime).
    static constexpr float kTimedSeconds = 5.f;

    // The motion of a kind, or none for a kind the game has no piece for.
    static std::optional<Motion> MotionOf(std::int32_t kind);
    // Whether the motion changes the piece's cell (otherwise it only turns, or nothing).
    static bool Moves(Motion m);
};
