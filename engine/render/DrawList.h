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
//
// Render draws its own sprite renderers and the particle systems; a layer
// above it draws its components of the other kinds (the UI's images and
// texts) through the drawer it registers with SetDrawer.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawOrder.h"

namespace engine {

class Camera;
class Sprite;
class Transform;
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

    // What a drawer gets for one component: commands to fill, placed on the
    // screen through the item's canvas or camera, clipped by its masks.
    class Pen {
    public:
        Pen(DrawList& list, bool overlay, const Camera* cam, bool clipped, Rect clip)
            : list_(list), overlay_(overlay), cam_(cam), clipped_(clipped), clip_(clip) {}
        DrawCommand& Add() { return list_.Add(); }
        // Places the local rectangle of a transform on the screen.
        void Place(DrawCommand& c, const Transform& t, Rect local) const;
        // Screen pixels per local unit of a placed rectangle (vertical).
        static float Scale(const DrawCommand& c, Rect local);
        // The texture (the sprite's part of it) or, without one, the shape.
        static void Picture(DrawCommand& c, const std::shared_ptr<const Texture>& tex, const Sprite* sprite,
                            ImageShape shape, float radius, float thickness, float scale);
        // The clip and the source of a filled command.
        void Finish(DrawCommand& c, const GameObject& g) const;

    private:
        DrawList& list_;
        bool overlay_;
        const Camera* cam_;
        bool clipped_;
        Rect clip_;
    };
    using Drawer = void (*)(const Component&, Pen&);
    // How the components of one kind draw; the last one set holds.
    static void SetDrawer(ComponentKind kind, Drawer drawer);

private:
    std::vector<Item> items_;
    std::vector<DrawCommand> slots_;  // never shrinks: the commands keep their storage
    size_t size_ = 0;
};

}  // namespace engine
