#pragma once
// Where the board's cells lie in the world and the layers of its colliders.
// The distances the pieces move and the link effects keep assume this pitch.
#include "engine/core/Math.h"

struct BoardGeometry {
    // Distance between neighbouring cell centres, world units.
    static constexpr float kCellPitch = 4.4f;
    // Layer of the cell colliders, and of the piece bodies.
    static constexpr int kCellLayer = 8;
    static constexpr int kPieceLayer = 9;

    // The centre of a cell relative to the board's centre; line 0 is the top row.
    static constexpr engine::Vector3 CellCentre(int line, int column) {
        return {(column - 1.5f) * kCellPitch, (1.5f - line) * kCellPitch, 0};
    }
};
