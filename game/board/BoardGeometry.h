#pragma once
// Where the board's cells lie in the world and the layers of its colliders.
// Every distance the pieces' movement rules and the link effects use is
// derived here from the cell pitch, so a change of spacing keeps the rules.
#include "engine/core/Math.h"

struct BoardGeometry {
    // Distance between neighbouring cell centres, world units. The cell
    // colliders are one pitch square and touch.
    static constexpr float kCellPitch = 4.4f;
    // Layer of the cell colliders, and of the piece bodies.
    static constexpr int kCellLayer = 8;
    static constexpr int kPieceLayer = 9;

    // A link effect sits this far from the piece's centre towards the linked
    // side: on the joint between the two pieces, where their tabs meet.
    static constexpr float kLinkEffectDistance = kCellPitch / 2;

    // The edge piece looks for the cell it stands in this far behind its
    // centre on each axis: just inside the back edge of the cell it is
    // aligned on (half a pitch less a 0.1 margin, 2.1 units). It counts as
    // standing in the next cell only once it is within the margin of that
    // cell's centre.
    static constexpr float kEdgeProbeMargin = kCellPitch / 44.f;
    static constexpr float kEdgeProbeDistance = kCellPitch / 2 - kEdgeProbeMargin;

    // The edge piece counts as on a row or column when its centre is this
    // close to the cell's centre line (0.05 units).
    static constexpr float kAlignTolerance = kCellPitch / 88.f;

    // The diagonal piece looks this far ahead on each axis for the next
    // diagonal cell: a little short of one pitch (4 units), so the point
    // lies inside that cell from the start and reaches the cell after it
    // only once the piece has left its own cell. It is also the largest step
    // the piece takes on one drag change, so it can never pass over a cell
    // that the look-ahead would have stopped it before.
    static constexpr float kDiagonalLookAhead = kCellPitch * (40.f / 44.f);

    // The centre of a cell relative to the board's centre; line 0 is the top row.
    static constexpr engine::Vector3 CellCentre(int line, int column) {
        return {(column - 1.5f) * kCellPitch, (1.5f - line) * kCellPitch, 0};
    }
};
