#pragma once
// The one order of drawing and of touching: what is drawn on top is hit
// first. The draw list, the physics point query and the UI raycast all sort
// by this key.
//
// key = (overlay, order, sequence):
//  - overlay: inside an overlay canvas (drawn above everything the camera sees);
//  - order: the sortingOrder of the root canvas an object is in; outside
//    canvases, that of the object's own SpriteRenderer, else of the nearest
//    ancestor's, else 0 (a renderer itself draws with its own order);
//  - sequence: the object's place in the scene walk (scenes in load order,
//    kept objects last, depth-first, parent before children, later sibling
//    after earlier).
#include <algorithm>
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawRoot.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

struct DrawKey {
    bool overlay = false;
    int order = 0;
    std::uint32_t sequence = 0;
    auto operator<=>(const DrawKey&) const = default;
};

// Where an object is drawn: its root canvas (null outside canvases) and its key.
struct DrawPlace {
    const DrawRoot* canvas = nullptr;
    DrawKey key;
};

class DrawOrder {
public:
    // Hits gathered in walk order, topmost first: the highest key first; on
    // one object, the later component first (it is drawn later).
    template <class T>
    static std::vector<T*> TopmostFirst(std::vector<std::pair<DrawKey, T*>>& hits) {
        std::reverse(hits.begin(), hits.end());
        std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return b.first < a.first; });
        std::vector<T*> out;
        out.reserve(hits.size());
        for (auto& h : hits) out.push_back(h.second);
        return out;
    }

    // Visits the active objects of the loaded scenes in sequence order.
    // visit(GameObject&, const DrawPlace&, State&) returns false to skip the
    // object's children; State is the visitor's own, copied down the tree.
    template <class State, class F>
    static void Walk(World& world, State initial, F&& visit) {
        std::uint32_t sequence = 0;
        world.Loader().ForEachRoot([&](GameObject& root) {
            DrawPlace top;
            Visit(root, top, initial, sequence, visit);
        });
    }

private:
    template <class State, class F>
    static void Visit(GameObject& g, DrawPlace place, State state, std::uint32_t& sequence, F& visit) {
        if (!g.ActiveSelf() || g.IsDying()) return;
        place.key.sequence = sequence++;
        if (!place.canvas) {
            const auto& comps = g.Components();
            const SpriteRenderer* sprite = nullptr;
            for (size_t i = 1; i < comps.size(); ++i) {
                Component* c = comps[i].get();
                if (c->IsDestroyed()) continue;
                if (c->Kind() == ComponentKind::Canvas) {
                    auto* canvas = static_cast<const DrawRoot*>(c);
                    place.canvas = canvas;
                    place.key.overlay = canvas->renderMode == RenderMode::Overlay;
                    place.key.order = canvas->sortingOrder;
                    break;
                }
                if (c->Kind() == ComponentKind::SpriteRenderer && !sprite)
                    sprite = static_cast<const SpriteRenderer*>(c);
            }
            if (!place.canvas && sprite) place.key.order = sprite->sortingOrder;
        }
        if (!visit(g, static_cast<const DrawPlace&>(place), state)) return;
        const auto& kids = g.Children();
        for (size_t i = 0; i < kids.size(); ++i) Visit(*kids[i], place, state, sequence, visit);
    }
};

}  // namespace engine
