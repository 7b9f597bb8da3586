#pragma once
// UI hit testing and the routing of pointers to UI components (see
// IPointerHandler). The input service asks it first; a pointer that lands on
// a raycast-target graphic belongs to the UI until it is released, even when
// nothing there handles it (a panel blocks the board behind it).
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class Graphic;
class GameObject;
class ScrollRect;

class EventSystem : public PointerRouter {
public:
    // The current world's event system.
    static EventSystem& Get();

    // Raycast-target graphics under a screen point, topmost first, in the
    // drawing order (engine::DrawKey: overlay canvases above world canvases,
    // then sortingOrder, then hierarchy order, later sibling on top). Masks
    // clip; inactive objects and disabled graphics are skipped.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    Graphic* Raycast(Vector2 screen) const;
    // The object a click at a screen point would go to, or null.
    GameObject* ClickTargetAt(Vector2 screen) const;

    // The keyboard focus over the UI (and whatever else is focusable).
    FocusNavigator& Focus() { return focus_; }

    // Pointer routing; Down returns true when the UI took the pointer.
    bool PointerDown(int id, Vector2 screen, double time) override;
    void PointerMove(int id, Vector2 screen, double time) override;
    void PointerUp(int id, Vector2 screen, double time) override;
    // The press ends where it is: pointer-up and end-drag, never a click.
    void PointerCancel(int id) override;
    // The wheel: OnScroll to what handles scrolling under the pointer.
    bool Wheel(Vector2 screen, Vector2 notches) override;
    bool Owns(int id) const { return pointers_.count(id) > 0; }
    // Forgets every pointer (no events).
    void Reset() { pointers_.clear(); }

    // Enabled scroll views; each reports a moved content in the frame's
    // Render phase, before the backend draws.
    void WatchScrollView(ScrollRect& s);
    void UnwatchScrollView(ScrollRect& s);
    void CheckScrollViews();

    // Screen distance (logical px) a press may move before it becomes a drag.
    static float DragThresholdPixels();

private:
    struct Track {
        PointerEventData data;
        Ref<GameObject> press;
        Ref<GameObject> drag;
    };
    std::map<int, Track> pointers_;
    std::vector<ScrollRect*> scrollViews_;
    FocusNavigator focus_;
};

}  // namespace engine
