/*
 * Queues injected pointer, key and focus events and replays them in order when Process runs, which
 * also rebuilds the one-frame key flags. A press goes to the UI router or to the gestures of one
 * hit object, and its entry in pointers_ keeps that owner for the moves, release or cancel that
 * follow. Ids whose press was turned away wait in ignored_, so that their release is swallowed. A
 * gesture is called only while its pointerId_ matches the pointer, and that link is cut before its
 * release or cancel callback runs.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/input/Gesture.h"
#include "engine/input/PointerRouter.h"

namespace engine {

namespace {
// Move trims samples older than this but keeps at least two however old they are, so a finger that
// rested still leaves StrokeVector a pair to interpolate between.
constexpr double kHistorySeconds = 1.0;

// The pointer's new position, and the stroke it has drawn so far.
void MoveTo(Pointer& p, Vector2 pos, double t) {
    p.previousPosition = p.position;
    p.position = pos;
    p.time = t;
    // This only grows, so a pointer that wanders off and returns to its press point still counts
    // as having moved.
    p.maxTravel = std::max(p.maxTravel, Vector2::Distance(pos, p.pressPosition));
    p.history.push_back({t, pos});
}
}  // namespace

Input& Input::Get() { return World::Current().GetInput(); }

void Input::PointerDown(int id, Vector2 screen, double time) {
    // The key is a filler here; Process reads it only for KeyDown and KeyUp events.
    queue_.push_back({Kind::Down, id, screen, time, Key::Back});
}
void Input::PointerMove(int id, Vector2 screen, double time) {
    queue_.push_back({Kind::Move, id, screen, time, Key::Back});
}
void Input::PointerUp(int id, Vector2 screen, double time) {
    queue_.push_back({Kind::Up, id, screen, time, Key::Back});
}
void Input::PointerCancel(int id) { queue_.push_back({Kind::Cancel, id, {}, -1, Key::Back}); }
void Input::CancelAll() { queue_.push_back({Kind::CancelAll, 0, {}, -1, Key::Back}); }
void Input::SetFocus(bool focused) {
    queue_.push_back({focused ? Kind::FocusGained : Kind::FocusLost, 0, {}, -1, Key::Back});
}
void Input::KeyDown(Key key) { queue_.push_back({Kind::KeyDown, 0, {}, -1, key}); }
void Input::KeyUp(Key key) { queue_.push_back({Kind::KeyUp, 0, {}, -1, key}); }

bool Input::GetBackKeyDown() { return Get().backDown_; }
bool Input::GetBackKey() { return Get().backHeld_; }
bool Input::GetBackKeyUp() { return Get().backUp_; }
bool Input::AnyDown() { return Get().anyDown_; }
bool Input::GetConfirmKeyDown() { return Get().confirmDown_; }
// The range check comes first because bitset::test throws for an index past the end.
bool Input::GetKeyDown(Key key) { return key < Key::Count && Get().keyDown_.test(static_cast<size_t>(key)); }
bool Input::GetKey(Key key) { return key < Key::Count && Get().keyHeld_.test(static_cast<size_t>(key)); }

void Input::ConsumeKeys() {
    // The held state itself stays set, so GetBackKey() still answers true; only the coming release
    // is hidden.
    if (backHeld_) swallowBackUp_ = true;
    backDown_ = backUp_ = confirmDown_ = anyDown_ = false;
    keyDown_.reset();
}
void Input::SetMultiTouchEnabled(bool on) { Get().multiTouch_ = on; }
bool Input::MultiTouchEnabled() { return Get().multiTouch_; }

const Pointer* Input::FindPointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.pointer;
}

bool Input::Settling() const {
    const World& world = World::Current();
    // Until Process has noted a scene change, settledAt_ still belongs to the previous one, so an
    // unseen change counts as settling by itself.
    const bool unseenChange = world.Loader().Changes() != seenSceneChanges_ && world.Loader().LastChangeInFrame();
    return unseenChange || world.unscaledTime < settledAt_;
}

bool Input::Busy() const { return !queue_.empty() || !pointers_.empty() || Settling(); }

bool Input::TakesPresses() const { return !Settling() && !World::Current().Loader().ChangePending(); }

// A short wait never cuts a longer one: with settledAt_ at 10.3, Settle(0.1) at time 10.1 leaves
// it at 10.3.
void Input::Settle(double seconds) { settledAt_ = std::max(settledAt_, World::Current().unscaledTime + seconds); }

void Input::Process() {
    World& world = World::Current();
    double now = world.unscaledTime;
    if (world.Loader().Changes() != seenSceneChanges_) {
        seenSceneChanges_ = world.Loader().Changes();
        // An in-frame change seen at 5.0 s holds presses back until 5.3 s. Any other change sets
        // 0, which also ends a wait that Settle began.
        settledAt_ = world.Loader().LastChangeInFrame() ? now + kSceneSettleSeconds : 0;
    }
    backDown_ = backUp_ = anyDown_ = confirmDown_ = false;
    keyDown_.reset();
    while (!queue_.empty()) {
        // Copied and popped before dispatch, so a handler may queue more events; this same loop
        // drains them.
        Queued e = queue_.front();
        queue_.pop_front();
        switch (e.kind) {
            case Kind::Down:
                // Asked for each press rather than once a frame, since a handler run earlier in
                // this loop may have called Settle or asked for a scene load.
                if (!TakesPresses()) {
                    if (pointers_.count(e.id)) Cancel(e.id);  // its release was lost
                    // Erasing first keeps one entry per id, which matters because Up removes only
                    // one.
                    std::erase(ignored_, e.id);
                    ignored_.push_back(e.id);
                    break;
                }
                anyDown_ = true;
                Down(e, now);
                break;
            case Kind::Move: Move(e, now); break;
            case Kind::Up: Up(e, now); break;
            case Kind::Cancel: Cancel(e.id); break;
            case Kind::CancelAll:
            case Kind::FocusLost: {
                // From here on, a late move or release of a dropped pointer finds its id in
                // neither container and does nothing.
                ignored_.clear();
                while (!pointers_.empty()) Cancel(pointers_.begin()->first);
                backHeld_ = false;
                swallowBackUp_ = false;
                keyHeld_.reset();  // their releases go to another window
                // A second FocusLost in a row still cancels pointers but raises no event.
                if (e.kind == Kind::FocusLost && focused_) {
                    focused_ = false;
                    FocusChanged.Invoke(false);
                }
                break;
            }
            case Kind::FocusGained:
                if (!focused_) {
                    focused_ = true;
                    FocusChanged.Invoke(true);
                }
                break;
            case Kind::KeyDown:
                anyDown_ = true;
                if (e.key < Key::Count) {
                    // A repeated KeyDown without a KeyUp between is no new press for GetKeyDown,
                    // though it still sets anyDown_.
                    if (!keyHeld_.test(static_cast<size_t>(e.key))) keyDown_.set(static_cast<size_t>(e.key));
                    keyHeld_.set(static_cast<size_t>(e.key));
                }
                if (e.key == Key::Confirm) confirmDown_ = true;
                if (e.key != Key::Back) break;
                if (!backHeld_) backDown_ = true;
                backHeld_ = true;
                break;
            case Kind::KeyUp:
                if (e.key < Key::Count) keyHeld_.reset(static_cast<size_t>(e.key));
                if (e.key != Key::Back) break;
                // A release whose press was never seen, or was taken by ConsumeKeys, is not
                // reported.
                if (backHeld_ && !swallowBackUp_) backUp_ = true;
                backHeld_ = false;
                swallowBackUp_ = false;
                break;
        }
    }
    for (auto& entry : pointers_) {
        const int id = entry.first;
        Held& held = entry.second;
        for (auto& ref : held.gestures) {
            Gesture* g = ref.Get();
            // The gesture may be gone or may have stopped following this pointer since the press.
            if (!g || g->pointerId_ != id) continue;
            Guard(*g, "gesture", [&] { g->Tick(held.pointer, now); });
        }
    }
}

bool Input::WorldTakesInput() {
    auto* cam = Camera::Main();
    return cam && cam->InputLayerEnabled();
}

std::vector<Gesture*> Input::HitGestures(Vector2 screen) const {
    if (!WorldTakesInput()) return {};
    auto* cam = Camera::Main();
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!hitTest_) return {};
    // The first object with an enabled gesture takes the press alone; objects without one let it
    // through to those beneath.
    for (auto* obj : hitTest_(world.xy())) {
        std::vector<Gesture*> out;
        for (auto* g : obj->GetComponents<Gesture>())
            if (g->isActiveAndEnabled()) out.push_back(g);
        if (!out.empty()) return out;
    }
    return {};
}

void Input::Down(const Queued& e, double now) {
    double t = e.time >= 0 ? e.time : now;
    if (pointers_.count(e.id)) Cancel(e.id);  // its release was lost
    std::erase(ignored_, e.id);
    // Any held pointer blocks a new one here, even one the UI or nobody took. The Cancel above
    // runs first, so pressing the only held id again is accepted.
    if (!multiTouch_ && !pointers_.empty()) {
        ignored_.push_back(e.id);
        return;
    }
    Held h;
    h.pointer.id = e.id;
    h.pointer.position = h.pointer.previousPosition = h.pointer.pressPosition = e.pos;
    h.pointer.pressTime = h.pointer.time = t;
    h.pointer.history.push_back({t, e.pos});
    h.ui = ui_ && ui_->PointerDown(e.id, e.pos, t);
    if (!h.ui)
        for (auto* g : HitGestures(e.pos))
            if (g->pointerId_ < 0) h.gestures.emplace_back(g);  // one pointer per recogniser
    // Stored before the callbacks, so FindPointer already works inside PointerPressed, and stored
    // even when nobody took the press, so that it counts as held.
    auto& held = pointers_[e.id] = std::move(h);
    for (auto& ref : held.gestures) {
        Gesture* g = ref.Get();
        if (!g) continue;
        g->pointerId_ = e.id;
        Guard(*g, "gesture", [&] { g->PointerPressed(held.pointer); });
    }
}

void Input::Move(const Queued& e, double now) {
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;  // ignored or never went down
    double t = e.time >= 0 ? e.time : now;
    Held& h = it->second;
    Pointer& p = h.pointer;
    MoveTo(p, e.pos, t);
    while (p.history.size() > 2 && p.history.front().time < t - kHistorySeconds) p.history.erase(p.history.begin());
    if (h.ui) {
        ui_->PointerMove(e.id, e.pos, t);
        return;
    }
    if (!WorldTakesInput()) {
        // This erases the entry that h and p refer to, so neither may be used afterwards.
        Cancel(e.id);
        return;
    }
    for (auto& ref : h.gestures) {
        Gesture* g = ref.Get();
        if (!g || g->pointerId_ != e.id) continue;
        Guard(*g, "gesture", [&] { g->PointerMoved(p); });
    }
}

void Input::Cancel(int id) {
    std::erase(ignored_, id);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Moved out and erased before the callbacks, so handlers find the pointer already gone and h
    // does not depend on pointers_.
    Held h = std::move(it->second);
    pointers_.erase(it);
    if (h.ui) {
        ui_->PointerCancel(id);
        return;
    }
    for (auto& ref : h.gestures) {
        Gesture* g = ref.Get();
        if (!g || g->pointerId_ != id) continue;
        // Cleared before the callback, so a handler sees no active pointer and the gesture can be
        // performed or begun by hand again.
        g->pointerId_ = -1;
        Guard(*g, "gesture", [&] { g->PointerCancelled(); });
    }
}

void Input::Up(const Queued& e, double now) {
    auto ig = std::find(ignored_.begin(), ignored_.end(), e.id);
    if (ig != ignored_.end()) {
        ignored_.erase(ig);
        return;
    }
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;
    double t = e.time >= 0 ? e.time : now;
    Held h = std::move(it->second);
    pointers_.erase(it);
    Pointer& p = h.pointer;
    // The release is a sample too: a jump since the last move counts towards maxTravel and the
    // flick's stroke.
    MoveTo(p, e.pos, t);
    if (h.ui) {
        ui_->PointerUp(e.id, e.pos, t);
        return;
    }
    // The world stopped taking input while the pointer was held (the level
    // ended): the release ends it as a cancel would, without a tap or a drop.
    const bool cancelled = !WorldTakesInput();
    for (auto& ref : h.gestures) {
        Gesture* g = ref.Get();
        if (!g || g->pointerId_ != e.id) continue;
        g->pointerId_ = -1;
        if (cancelled)
            Guard(*g, "gesture", [&] { g->PointerCancelled(); });
        else
            Guard(*g, "gesture", [&] { g->PointerReleased(p); });
    }
}

}  // namespace engine
