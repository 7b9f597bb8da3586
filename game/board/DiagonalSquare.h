#pragma once
// A dragged piece that slides only along a diagonal: the first change of a
// drag chooses the diagonal and the way along it, a change back along the
// same diagonal turns it round, and every change advances it by the mean of
// the change's two parts. It stops before an occupied diagonal cell and
// never leaves the outer cell centres.
#include <cstdint>

#include "game/board/DraggableSquare.h"

namespace engine {
class Collider2D;
}

class DiagonalSquare : public DraggableSquare {
public:
    // The way along the diagonal: each 1 or -1 (y up), 0 when no drag has chosen one.
    std::int32_t currentX = 0;
    std::int32_t currentY = 0;
    // The cell found by the last look-ahead.
    engine::Ref<engine::Collider2D> col;

    void OnPanned(engine::TransformGesture& sender) override;
    void OnPannedComplete(engine::TransformGesture& sender) override;

    // Both values above 0, or both below.
    static bool IsSameValue(float value1, float value2);

protected:
    // An abandoned drag never reaches the release, so the next drag
    // chooses its diagonal afresh all the same.
    void AbandonDrag() override;
};
