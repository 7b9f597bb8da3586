#pragma once
// A dragged piece that jumps instead of following the finger: with the
// finger over an empty cell of its own row or column at most MaxSteps away,
// it jumps there; over its own cell again, it jumps back. Released on the
// chosen cell it moves there (one move); released on its own cell it stays.
#include <cstdint>

#include "game/board/DraggableSquare.h"
#include "game/board/PieceKinds.h"

namespace engine {
class Collider2D;
}

class StepSquare : public DraggableSquare {
public:
    std::int32_t MaxSteps = PieceKinds::kStepReach;
    // The holder stands on a chosen cell other than the piece's own.
    bool _positionChange = false;
    // The cell the finger was over at the previous drag change.
    engine::Ref<engine::Collider2D> _collider;

    void OnPannedStart(engine::TransformGesture& sender) override;
    void OnPanned(engine::TransformGesture& sender) override;
};
