#pragma once
// Triangles for the built-in shapes, with a one-pixel soft edge so that
// curves and turned edges look smooth without multisampling.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

class ShapeMesh {
public:
    // Appends `shape` filling the box whose window-pixel corners are quad
    // (top-left, top-right, bottom-right, bottom-left). localSize, radius and
    // thickness are in the box's own units (logical px); pixelsPerUnit says
    // how many window pixels one of them covers (for the curve detail).
    //
    // With `inner` given, an upright shape leaves a whole-pixel rectangle of
    // its inside out of the triangles and returns it there (w = 0 when it
    // does not): the caller fills it as a rectangle, which software
    // renderers do many times faster than triangles.
    static void Append(ImageShape shape, const Vector2 quad[4], Vector2 localSize, float cornerRadius, float thickness,
                       float pixelsPerUnit, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices, SDL_Rect* inner = nullptr);

    // The outline of a shape in box units (origin top-left, y down), convex,
    // without repeated points.
    static std::vector<Vector2> Outline(ImageShape shape, Vector2 size, float cornerRadius, float pixelsPerUnit);

private:
    static void AppendTriangles(ImageShape shape, const Vector2 quad[4], Vector2 localSize, float cornerRadius,
                                float thickness, float pixelsPerUnit, SDL_Color color,
                                std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_Rect* inner);
};

}  // namespace engine
