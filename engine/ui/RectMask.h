#pragma once
// Clips what its object's descendants draw, and where they catch the
// pointer, to its own rectangle. A scroll view's viewport carries one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask : public Component {
public:
    RectMask() : Component(ComponentKind::RectMask) {}
    // Is a point of the canvas's space inside the mask's rectangle?
    bool ContainsCanvasPoint(Vector3 point) const;
};

}  // namespace engine
