#pragma once
// The moving picture of a tutorial overlay: over and over, the
// demonstration piece does what the lesson teaches (a tap turns it by
// `turn` degrees, or a finger moves it from `slideFrom` to `slideTo`, by way
// of the corners in `slideVia`), and the link mark lights up once its tab
// meets its neighbour's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class TutorialDemo : public engine::Component {
public:
    engine::Ref<engine::Transform> piece;
    // Degrees about z, negative clockwise; 0 for a lesson that moves the piece.
    float turn = 0;
    // Local positions of a moved piece, and how long the move takes.
    engine::Vector3 slideFrom;
    engine::Vector3 slideTo;
    // Where the move turns on the way, in order; none for a straight move.
    std::vector<engine::Vector3> slideVia;
    // The whole move, at one speed along every leg.
    float slideSeconds = 0.8f;
    // The tap ring of a turn, the fingertip of a move.
    engine::Ref<engine::Image> tapMark;
    engine::Ref<engine::Image> finger;
    engine::Ref<engine::GameObject> linkedMark;

protected:
    void OnEnable() override;

private:
    engine::Routine Loop();
    engine::Routine Turn();
    engine::Routine Slide();
    // The point a fraction t of the way along the move.
    engine::Vector3 SlideAt(float t) const;
};
