#pragma once
// The flicked piece: a flick sends it sliding along its row or column at
// velocity until the next cell is occupied or the board ends; it settles on
// the cell it stopped in (one move). A flick whose first cell is blocked
// does nothing.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "game/board/BoardGeometry.h"
#include "game/board/PieceGlide.h"
#include "game/board/PieceKinds.h"

namespace engine {
class FlickGesture;
}
class Square;

class FlickerSquare : public engine::Component {
public:
    // Sliding speed, world units per second.
    float velocity = PieceKinds::kFlickVelocity;
    int cellLayer = engine::Physics2D::LayerBit(BoardGeometry::kCellLayer);
    engine::Ref<engine::FlickGesture> _gesture;
    engine::Ref<::Square> _square;
    bool _isMoving = false;
    engine::Ref<engine::GameObject> sfxManager;

    // The longest step of one frame: less than a cell, so a long frame
    // cannot carry the piece past the cell where it must stop.
    static constexpr float kMaxStep = BoardGeometry::kCellPitch / 2;

    void OnFlicked(engine::FlickGesture& sender);
    // The flick's screen vector as one of the four directions (y up): more
    // than 45 degrees from the horizontal is vertical, exactly 45 horizontal.
    static engine::Vector2 GetDirection(engine::Vector2 FlickerVector);
    // The next cell from cellPosition (line, column) in direction lies on
    // the board and is empty.
    bool IsMoving(const std::array<int, 2>& cellPosition, engine::Vector2 direction) const;
    // The slide, one step a frame.
    engine::Routine Move(engine::Vector2 direction);
    // The settling glide, read when the board is recorded.
    const PieceGlide& Glide() const { return glide_; }

protected:
    // The creation set-up.
    void OnCreate() override;

private:
    engine::Transform& Holder() const;
    PieceGlide glide_;
};
