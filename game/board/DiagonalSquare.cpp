/*
 * Moves a dragged piece along a diagonal. The first pan change sets the heading (currentX,
 * currentY), later changes can reverse it, and each step must pass a bounds test and a look-ahead
 * for occupied cells before the holder moves. Completing or abandoning the drag clears the heading
 * for the next one.
 */
#include "game/board/DiagonalSquare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

// Zero has no sign here, so a pair containing a zero never matches.
bool DiagonalSquare::IsSameValue(float value1, float value2) {
    return (value1 > 0 && value2 > 0) || (value1 < 0 && value2 < 0);
}

void DiagonalSquare::OnPanned(engine::TransformGesture& sender) {
    const engine::Vector3 d = sender.DeltaPosition();
    // Both zero means no heading yet, since a chosen one has 1 or -1 in each part. A first change
    // of (0.3, 0) gives (1, -1).
    if (currentX == 0 && currentY == 0) {
        // A part of 0 counts as negative.
        currentX = d.x > 0 ? 1 : -1;
        currentY = d.y > 0 ? 1 : -1;
    }
    // A change along the piece's own diagonal that points back turns it round.
    const bool alongLine = currentX == currentY ? IsSameValue(d.x, d.y) : !IsSameValue(d.x, d.y);
    const bool backwards = (d.y < 0 && currentY == 1) || (d.y > 0 && currentY == -1) || (d.x < 0 && currentX == 1) ||
                           (d.x > 0 && currentX == -1);
    // With heading (1, 1), a change of (-0.2, -0.1) has matching signs and points back, so the
    // heading becomes (-1, -1).
    if (alongLine && backwards) {
        currentX = -currentX;
        currentY = -currentY;
    }

    // No step is longer than the look-ahead, so one fast change cannot carry
    // the piece over the cell the look-ahead guards.
    const float step = std::min((std::fabs(d.x) + std::fabs(d.y)) * 0.5f, BoardGeometry::kDiagonalLookAhead);
    engine::Transform& holder = Holder();
    const engine::Vector3 p = holder.Position() + engine::Vector3{currentX * step, currentY * step, 0};
    // The rectangle holds edges, not sizes: x is left, width right, y top and height bottom.
    const engine::Rect b = Bounds();
    if (p.x < b.x || p.x > b.width || p.y < b.height || p.y > b.y) return;

    const engine::Vector3 q = transform().Position() + engine::Vector3{BoardGeometry::kDiagonalLookAhead * currentX,
                                                                       BoardGeometry::kDiagonalLookAhead * currentY, 0};
    col = engine::Physics2D::OverlapPoint(q.xy(), cellLayer);
    if (col) {
        auto [line, column] = _square->Grid->FindCellPosition(&col->transform());
        // An occupied cell blocks only if it differs in both line and column; one sharing either
        // with the piece's own cell does not stop the drag.
        if (line != _square->currentLine && column != _square->currentColumn && !_square->Grid->IsEmpity(line, column))
            return;
    }
    holder.SetPosition(p);
}

void DiagonalSquare::OnPannedComplete(engine::TransformGesture& sender) {
    DraggableSquare::OnPannedComplete(sender);
    currentX = currentY = 0;
}

void DiagonalSquare::AbandonDrag() {
    DraggableSquare::AbandonDrag();
    currentX = currentY = 0;
}
