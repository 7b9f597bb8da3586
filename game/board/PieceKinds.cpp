/*
 * Turns a level's kind number into a motion, and tells motions that change a piece's cell from
 * those that leave it in place.
 */
#include "game/board/PieceKinds.h"

std::optional<Motion> PieceKinds::MotionOf(std::int32_t kind) {
    switch (kind) {
        case kFixed: return Motion::Fixed;
        case kRotatable: return Motion::QuarterTurn;
        case kVertical: return Motion::HalfTurn;
        case kDraggable: return Motion::FreeDrag;
        case kDiagonal: return Motion::DiagonalDrag;
        case kEdge: return Motion::EdgeDrag;
        case kFlicker: return Motion::Flick;
        case kStep: return Motion::Step;
        case kBomb: return Motion::Bomb;
        case kTimed: return Motion::Timed;
        // Numbers outside 0 to 9, such as 10 or -1, give none, so callers must check the result.
        default: return std::nullopt;
    }
}

bool PieceKinds::Moves(Motion m) {
    switch (m) {
        case Motion::Fixed:
        case Motion::QuarterTurn:
        case Motion::HalfTurn:
        case Motion::Bomb:
        case Motion::Timed: return false;
        // A motion missing from the list above counts as moving.
        default: return true;
    }
}
