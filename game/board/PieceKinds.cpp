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
        default: return std::nullopt;
    }
}

bool PieceKinds::Moves(Motion m) {
    switch (m) {
        case Motion::Fixed:
        case Motion::QuarterTurn:
        case Motion::HalfTurn: return false;
        default: return true;
    }
}
