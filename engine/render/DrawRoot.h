#pragma once
// What the drawing needs to know of a canvas (the UI's engine::Canvas
// derives from it): whether its tree is drawn over everything the camera
// sees or in the world, and its sortingOrder. Drawing and touching sort by
// it (engine::DrawOrder) without knowing the UI.
#include "engine/core/Component.h"

namespace engine {

enum class RenderMode { Overlay, World };

class DrawRoot : public Component {
public:
    RenderMode renderMode = RenderMode::Overlay;
    int sortingOrder = 0;

protected:
    DrawRoot() : Component(ComponentKind::Canvas) {}
};

}  // namespace engine
