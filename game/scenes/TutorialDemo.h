#pragma once
// The moving picture of a tutorial overlay: over and over, a tap mark
// pulses on the demonstration piece, the piece turns by `turn` degrees, and
// the link mark lights up once its tab meets its neighbour's.
#include "engine/core/Component.h"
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
    // Degrees about z, negative clockwise.
    float turn = -90;
    engine::Ref<engine::Image> tapMark;
    engine::Ref<engine::GameObject> linkedMark;

protected:
    void OnEnable() override;

private:
    engine::Routine Loop();
};
