#pragma once
// The frame's drawing, in order, from the loaded scenes: first what the main
// camera sees (world canvases and sprite renderers and world particle
// systems, by sortingOrder, ties in hierarchy order), then the overlay
// canvases by sortingOrder, ties in hierarchy order. Inside a canvas:
// depth-first, parent before children, later sibling on top. Inactive
// objects and disabled components are not drawn; neither is anything fully
// transparent. RectMasks clip their descendants (nested masks intersect).
// Nothing is drawn through the camera when there is no main camera.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"

namespace engine {

class World;

class DrawList {
public:
    static std::vector<DrawCommand> Build(World& world);
    // The main camera's background, black without one.
    static Color ClearColor(World& world);
};

}  // namespace engine
