#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/Gesture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

EventSystem& EventSystem::Get() {
    auto& w = World::Current();
    bool fresh = w.FindService<EventSystem>() == nullptr;
    auto& es = w.Service<EventSystem>();
    if (fresh) {
        w.OnPhase(FramePhase::Render, [] {
            for (auto* s : GameObject::FindObjectsOfType<ScrollRect>())
                if (s->enabled()) s->CheckValueChanged();
        });
    }
    return es;
}

float EventSystem::DragThresholdPixels() { return Gesture::SlopPixels(); }

namespace {

bool ComponentLive(const Component& c) {
    if (c.IsDestroyed()) return false;
    return c.isActiveAndEnabled();
}

// Root canvases that receive the pointer, topmost first.
std::vector<Canvas*> PointerCanvases() {
    std::vector<Canvas*> out;
    for (auto* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (!c->enabled() || !c->ReceivesPointer()) continue;
        if (Canvas::Of(c->gameObject()) != c) continue;  // nested: part of its root canvas
        out.push_back(c);
    }
    // FindObjectsOfType lists in hierarchy order; stable sort keeps it for ties.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        int la = a->renderMode == RenderMode::Overlay ? 1 : 0, lb = b->renderMode == RenderMode::Overlay ? 1 : 0;
        if (la != lb) return la < lb;
        return a->sortingOrder < b->sortingOrder;
    });
    std::reverse(out.begin(), out.end());
    return out;
}

bool InsideMasks(const GameObject& g, Vector3 p) {
    for (const GameObject* a = &g; a; a = a->Parent())
        if (auto* m = a->GetComponent<RectMask>())
            if (m->enabled() && !m->ContainsCanvasPoint(p)) return false;
    return true;
}

GameObject* HandlerObject(GameObject* g, bool click) {
    for (; g; g = g->Parent()) {
        for (auto& c : g->Components()) {
            if (!ComponentLive(*c)) continue;
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get()))
                if (click ? h->HandlesClick() : h->HandlesDrag()) return g;
        }
    }
    return nullptr;
}

template <class F>
void Dispatch(GameObject* g, const char* what, F&& f) {
    if (!g || g->IsDestroyed() || !g->ActiveInHierarchy()) return;
    auto comps = g->Components();
    for (auto& c : comps) {
        if (!ComponentLive(*c)) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) Guard(*c, what, [&] { f(*h); });
    }
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> out;
    for (auto* canvas : PointerCanvases()) {
        Vector3 p = canvas->ScreenToCanvasPoint(screen);
        auto graphics = canvas->gameObject().GetComponentsInChildren<Graphic>(false);
        std::vector<Graphic*> hits;
        for (auto* g : graphics) {
            if (!g->enabled() || !g->raycastTarget) continue;
            auto* rt = g->rectTransform();
            if (!rt || !rt->ContainsWorldPoint(p)) continue;
            if (!InsideMasks(g->gameObject(), p)) continue;
            hits.push_back(g);
        }
        std::reverse(hits.begin(), hits.end());  // later in the hierarchy is on top
        out.insert(out.end(), hits.begin(), hits.end());
    }
    return out;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::PointerDown(int id, Vector2 screen, double time) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    Track t;
    t.data.pointerId = id;
    t.data.position = t.data.pressPosition = screen;
    t.data.time = time;
    GameObject* press = HandlerObject(&hit->gameObject(), true);
    GameObject* drag = HandlerObject(&hit->gameObject(), false);
    t.press = press;
    t.drag = drag;
    t.data.pressed = press;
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
    if (!t.data.dragging && drag && Vector2::Distance(screen, t.data.pressPosition) > DragThresholdPixels()) {
        t.data.dragging = true;
        PointerEventData d = t.data;
        Dispatch(drag, "begin drag", [&](IPointerHandler& h) { h.OnBeginDrag(d); });
    }
    if (t.data.dragging && drag) {
        PointerEventData d = t.data;
        Dispatch(drag, "drag", [&](IPointerHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::PointerUp(int id, Vector2 screen, double time) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Track t = it->second;
    pointers_.erase(it);
    t.data.delta = screen - t.data.position;
    t.data.position = screen;
    t.data.time = time;
    GameObject* press = t.press.Get();
    Dispatch(press, "pointer up", [&](IPointerHandler& h) { h.OnPointerUp(t.data); });
    if (press && !t.data.dragging) {
        Graphic* hit = Raycast(screen);
        if (hit && HandlerObject(&hit->gameObject(), true) == press)
            Dispatch(press, "click", [&](IPointerHandler& h) { h.OnPointerClick(t.data); });
    }
    if (t.data.dragging)
        Dispatch(t.drag.Get(), "end drag", [&](IPointerHandler& h) { h.OnEndDrag(t.data); });
}

}  // namespace engine
