#pragma once
// How a finger makes a move of the rules core on a real board, and how the
// real board reads back as a rules position. Autoplay plays solutions with
// it; tests drive the pieces through it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardMoves.h"
#include "game/board/PlacedPiece.h"

class Grid;

struct FingerStroke {
    // Wait: no touch; the move comes by itself (a lit bomb's blast, a timed
    // piece turning back) after `seconds`.
    enum class Kind { Tap, Drag, Flick, Wait };
    Kind kind = Kind::Tap;
    // World points: down on the first, through the others, up on the last
    // (a tap stays on the first).
    std::vector<engine::Vector3> points;
    // A flick's stroke on the screen, in logical pixels.
    engine::Vector2 flick;
    float seconds = 0;
};

struct MoveGestures {
    // Finger steps of a drag, world units a frame: slower than any piece's cap.
    static constexpr float kFingerStep = 0.5f;
    // A flick's stroke: 150 logical pixels in three frames.
    static constexpr float kFlickLength = 150.f;
    static constexpr int kFlickFrames = 3;

    static engine::Vector3 CellCentre(const Grid& grid, int line, int column);

    // The ring cells an edge piece passes from cell `from` to cell `to`, the
    // way that is free (its own cell counts as free); empty when neither way is.
    static std::vector<int> RingPath(const Grid& grid, int from, int to);
    // The finger's way along a ring path: straight to each corner and on.
    static std::vector<engine::Vector3> EdgeWaypoints(const Grid& grid, const std::vector<int>& path);

    // The stroke that makes the move on the board, where pieces is the
    // position before it. Throws std::invalid_argument when the board has no
    // piece where the move starts or an edge piece has no free way.
    static FingerStroke StrokeFor(const Grid& grid, const std::vector<PlacedPiece>& pieces, const Move& move);

    // The pieces of the board as the rules see them, row by row: the kind
    // from the body's template name, the cell and the side codes. Pieces
    // whose body is not a known kind are left out and named in unknown.
    static std::vector<PlacedPiece> Position(const Grid& grid, std::vector<std::string>* unknown = nullptr);
    // Empty when the board holds the pieces as the rules see them (the same
    // cells and side codes, every holder resting on its cell); otherwise what
    // differs.
    static std::string Differences(const Grid& grid, const std::vector<PlacedPiece>& expected);
};
