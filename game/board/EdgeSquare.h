#pragma once
// A dragged piece that runs only around the board's outer ring: it keeps
// exactly to the row or column it is on, moves at most MaxVelocity per drag
// change, stops in front of an occupied cell and turns a corner only once it
// has come to rest on the corner cell.
#include <array>

#include "game/board/DraggableSquare.h"

namespace engine {
class Collider2D;
}

class EdgeSquare : public DraggableSquare {
public:
    // The largest distance along x and along y per drag change: less than a
    // cell, so one change can never carry the piece past the cell in front.
    engine::Vector2 MaxVelocity{BoardGeometry::kCellPitch / 2, BoardGeometry::kCellPitch / 2};
    // The cell the piece counts as standing in, found behind its centre.
    engine::Ref<engine::Collider2D> col;
    std::array<int, 2> _cellPosition{-1, -1};
    bool _canMoveX = false;
    bool _canMoveY = false;

    void OnPanned(engine::TransformGesture& sender) override;

    // A point kEdgeProbeDistance behind the holder's centre on each axis, against the drag.
    engine::Vector2 GetOverlapPoint() const;
    void AllowAxisMove(const std::array<int, 2>& cellPoistion, const engine::Transform& cell);
    bool CanMoveX() const;
    bool CanMoveY() const;

private:
    // Whether (line, column) is free for this piece: on the board and
    // empty, or its own cell (its entry moves only at release).
    bool FreeForMe(int line, int column) const;
    // The change being handled.
    engine::Vector3 d_;
};
