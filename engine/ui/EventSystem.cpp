/*
 * Finds the graphic under a screen point and sends pointer events to the nearest object, at or
 * above it, that handles them. PointerDown picks the click and drag objects once and keeps them in
 * a track per pointer id; moves, release and cancel work from that track. Only the decision
 * whether a release is a click needs a second hit test. The track holds Refs because its objects
 * may be destroyed while the pointer is down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/Gesture.h"
#include "engine/render/DrawOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

EventSystem& EventSystem::Get() { return World::Current().GetEventSystem(); }

void EventSystem::WatchScrollView(ScrollRect& s) {
    if (std::find(scrollViews_.begin(), scrollViews_.end(), &s) == scrollViews_.end()) scrollViews_.push_back(&s);
}

void EventSystem::UnwatchScrollView(ScrollRect& s) {
    // Only marked here: the check below may be running.
    std::replace(scrollViews_.begin(), scrollViews_.end(), &s, static_cast<ScrollRect*>(nullptr));
}

void EventSystem::CheckScrollViews() {
    // The count is fixed and entries are read by index, since a check may add views and so move
    // the vector's storage; added ones wait for the next call. The nulls left by UnwatchScrollView
    // go at the end.
    const size_t n = scrollViews_.size();
    for (size_t i = 0; i < n; ++i)
        if (ScrollRect* s = scrollViews_[i]) s->CheckValueChanged();
    std::erase(scrollViews_, nullptr);
}

float EventSystem::DragThresholdPixels() { return Gesture::SlopPixels(); }

namespace {

bool ComponentLive(const Component& c) {
    if (c.IsDestroyed()) return false;
    return c.isActiveAndEnabled();
}

// Climbs towards the root and stops at the first object with a live component that wants the
// event. It yields the object, not the component, so Dispatch then calls the live handlers beside
// it too.
template <class Wants>
GameObject* NearestHandler(GameObject* g, Wants wants) {
    for (; g; g = g->Parent()) {
        for (auto& c : g->Components()) {
            if (!ComponentLive(*c)) continue;
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get()))
                if (wants(*h)) return g;
        }
    }
    return nullptr;
}

GameObject* HandlerObject(GameObject* g, bool click) {
    return NearestHandler(g, [click](IPointerHandler& h) { return click ? h.HandlesClick() : h.HandlesDrag(); });
}

template <class F>
void Dispatch(GameObject* g, const char* what, F&& f) {
    if (!g || g->IsDestroyed() || !g->ActiveInHierarchy()) return;
    // A copy, so a handler that adds or removes components does not upset this loop. Liveness is
    // tested just before each call, which skips a component that an earlier handler disabled.
    auto comps = g->Components();
    for (auto& c : comps) {
        if (!ComponentLive(*c)) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) Guard(*c, what, [&] { f(*h); });
    }
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    World* world = World::CurrentOrNull();
    if (!world) return {};
    struct Inside {
        Vector3 point;  // the screen point in the canvas's space
    };
    std::vector<std::pair<DrawKey, Graphic*>> hits;
    DrawOrder::Walk(*world, Inside{}, [&](GameObject& g, const DrawPlace& place, Inside& in) {
        const auto* canvas = static_cast<const Canvas*>(place.canvas);
        // Nothing can be hit outside a canvas, but the walk goes on, as a canvas may lie further
        // down.
        if (!canvas) return true;
        if (&canvas->gameObject() == &g) {
            if (!canvas->enabled() || !canvas->ReceivesPointer()) return false;
            // Converted once at the canvas's own object; the mask and graphic tests below it reuse
            // the point.
            in.point = canvas->ScreenToCanvasPoint(screen);
        }
        // A mask clips its own object and everything below it.
        if (auto* m = g.GetComponent<RectMask>(); m && m->enabled() && !m->ContainsCanvasPoint(in.point)) return false;
        const auto& comps = g.Components();
        for (size_t i = 1; i < comps.size(); ++i) {
            const ComponentKind kind = comps[i]->Kind();
            // The cast below is unchecked and relies on this filter; another kind of graphic must
            // be added here before it can be hit.
            if (kind != ComponentKind::Image && kind != ComponentKind::Text) continue;
            auto* gr = static_cast<Graphic*>(comps[i].get());
            if (gr->IsDying() || !gr->enabled() || !gr->raycastTarget) continue;
            auto* rt = gr->rectTransform();
            if (rt && rt->ContainsWorldPoint(in.point)) hits.emplace_back(place.key, gr);
        }
        return true;
    });
    return DrawOrder::TopmostFirst(hits);
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// Only the topmost graphic counts: when neither it nor an ancestor handles clicks the result is
// null, even with a button right behind it.
GameObject* EventSystem::ClickTargetAt(Vector2 screen) const {
    Graphic* hit = Raycast(screen);
    return hit ? HandlerObject(&hit->gameObject(), true) : nullptr;
}

bool EventSystem::PointerDown(int id, Vector2 screen, double time) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    Track t;
    t.data.pointerId = id;
    t.data.position = t.data.pressPosition = screen;
    t.data.time = time;
    GameObject* press = HandlerObject(&hit->gameObject(), true);
    // Looked up apart from the press, so a child can take the click while an ancestor takes the
    // drag.
    GameObject* drag = HandlerObject(&hit->gameObject(), false);
    t.press = press;
    t.drag = drag;
    t.data.pressed = press;
    // Stored even when both handlers are null: the UI still owns the pointer until its release. It
    // is in the map before the dispatch, so Owns(id) already holds inside OnPointerDown.
    pointers_[id] = t;
    Dispatch(press, "pointer down", [&](IPointerHandler& h) { h.OnPointerDown(t.data); });
    return true;
}

void EventSystem::PointerMove(int id, Vector2 screen, double time) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Track& t = it->second;
    t.data.delta = screen - t.data.position;
    t.data.position = screen;
    t.data.time = time;
    GameObject* drag = t.drag.Get();
    // Measured from the press, not from the last position, so slow movement adds up: with a
    // threshold of 10, three moves of 4 the same way start the drag at 12. The flag then stays
    // set, so coming back to the start does not restore the click.
    if (!t.data.dragging && drag && Vector2::Distance(screen, t.data.pressPosition) > DragThresholdPixels()) {
        t.data.dragging = true;
        PointerEventData d = t.data;
        Dispatch(drag, "begin drag", [&](IPointerHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that crosses the threshold sends both begin drag and a first drag, with the same
    // data.
    if (t.data.dragging && drag) {
        PointerEventData d = t.data;
        Dispatch(drag, "drag", [&](IPointerHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Track t = it->second;
    pointers_.erase(it);
    t.data.delta = {};
    Dispatch(t.press.Get(), "pointer up", [&](IPointerHandler& h) { h.OnPointerUp(t.data); });
    if (t.data.dragging) Dispatch(t.drag.Get(), "end drag", [&](IPointerHandler& h) { h.OnEndDrag(t.data); });
}

bool EventSystem::Wheel(Vector2 screen, Vector2 notches) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    GameObject* target = NearestHandler(&hit->gameObject(), [](IPointerHandler& h) { return h.HandlesScroll(); });
    if (!target) return true;  // a panel over the view takes the turn
    PointerEventData d;
    d.pointerId = -1;
    d.position = d.pressPosition = screen;
    d.scrollDelta = notches;
    d.time = World::Current().unscaledTime;
    Dispatch(target, "scroll", [&](IPointerHandler& h) { h.OnScroll(d); });
    return true;
}

void EventSystem::PointerUp(int id, Vector2 screen, double time) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Track t = it->second;
    // Taken out before any handler runs, so inside them Owns(id) is false and a nested call for
    // this id does nothing.
    pointers_.erase(it);
    t.data.delta = screen - t.data.position;
    t.data.position = screen;
    t.data.time = time;
    GameObject* press = t.press.Get();
    Dispatch(press, "pointer up", [&](IPointerHandler& h) { h.OnPointerUp(t.data); });
    if (press && !t.data.dragging) {
        // Tested after the pointer-up handlers, which may have changed what lies here. Handler
        // objects are compared, not graphics: a press on a button's label released on its
        // background is still a click.
        Graphic* hit = Raycast(screen);
        if (hit && HandlerObject(&hit->gameObject(), true) == press)
            Dispatch(press, "click", [&](IPointerHandler& h) { h.OnPointerClick(t.data); });
    }
    if (t.data.dragging) Dispatch(t.drag.Get(), "end drag", [&](IPointerHandler& h) { h.OnEndDrag(t.data); });
}

}  // namespace engine
