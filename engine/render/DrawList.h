#pragma once
// The frame's drawing, in order, from the loaded scenes, sorted by the one
// drawing and touching key (engine::DrawKey): first what the main camera
// sees (world canvases, sprite renderers and world particle systems, by
// sortingOrder, ties in hierarchy order), then the overlay canvases by
// sortingOrder, ties in hierarchy order. Inside a canvas: depth-first,
// parent before children, later sibling on top. Inactive objects and
// disabled components are not drawn; neither is anything fully
// transparent. RectMasks clip their descendants (nested masks intersect).
// Nothing is drawn through the camera when there is no main camera.
//
// A DrawList kept from frame to frame reuses its storage: rebuilding it in a
// steady state allocates nothing.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawOrder.h"

namespace engine {

class Component;
class World;

class DrawList {
public:
    void Rebuild(World& world);
    std::span<const DrawCommand> Commands() const { return {slots_.data(), size_}; }

    // A fresh list's commands, copied out.
    static std::vector<DrawCommand> Build(World& world);
    // The main camera's background, black without one.
    static Color ClearColor(World& world);

    // What the walk found to draw: one component (all its commands), where.
    struct Item {
        DrawKey key;
        std::uint32_t index = 0;  // walk order, for ties
        const Component* component = nullptr;
        bool overlay = false;
        bool clipped = false;
        Rect clip;
    };
    // For the builder.
    void AddItem(Item item);
    DrawCommand& Add();

private:
    std::vector<Item> items_;
    std::vector<DrawCommand> slots_;  // never shrinks: the commands keep their storage
    size_t size_ = 0;
};

}  // namespace engine
