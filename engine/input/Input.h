#pragma once
// Pointer and key input of the current world.
//
// Backends and tests inject events; they are queued and processed, in
// order, in the next frame's Input phase:
//  - a pointer going down is offered to the UI first (engine::EventSystem,
//    through the PointerRouter interface);
//    if no UI graphic catches it, and the main camera's input layer is
//    enabled, the topmost world object under it (by drawing order) that has
//    a Collider2D and enabled Gesture components gets it: all its gestures
//    follow the pointer until it goes up;
//  - moves and ups go to whoever took the pointer.
// With multi-touch off, a second pointer going down while one is held is
// ignored (and so are its moves and its up).
//
// A cancelled pointer (the system took the touch, the window lost focus,
// the press was released outside the window) ends whatever it was doing without a tap, click or flick: the UI gets its
// pointer-up and end-drag but no click, a pan is cancelled. A pointer held
// by world objects when the main camera's input layer goes off (the level
// ended under it) ends the same way at its next move or its release. A press
// of a pointer id still held (its release was lost) cancels the old one.
//
// Screen positions: logical pixels 0..720 x 0..1280, origin at the
// BOTTOM-LEFT, y up — the convention of Camera::ScreenToWorldPoint.
// Times: the world's unscaled seconds; a negative time means "the time of
// the frame that processes the event".
//
// Focus: the backend says when the window (or app) loses or regains the
// player's attention. Losing it cancels every pointer (as CancelAll) and lets
// the back key go; FocusChanged is raised with the new state in the Input
// phase, after the pointer events queued before it.
//
// A screen that is leaving or has just come takes no press: a pointer that
// goes down while a single-mode scene load is asked for, or within
// kSceneSettleSeconds of the first frame of a scene the game changed to
// (a load at the end of a frame), goes to nobody, nor do its moves and
// release. So the second click of a double click never lands on the screen
// the first one opened, nor asks the leaving one for a second change. The
// window keeps its clock running meanwhile (Busy), so a press after a pause
// is never mistaken for one. The back key is not held back. Settle() holds
// presses back the same way when a window over the screen closes.
//
// The back key: GetBackKeyDown() is true in the frame the key went down,
// GetBackKey() while it is held, GetBackKeyUp() in the frame it went up.
// The confirm key (Enter, Space) answers a window's first button. The
// letters and the modifier the game binds have codes of their own, read with
// GetKeyDown (this frame) and GetKey (held). Every other key is Key::Other:
// it only counts for AnyDown().
// A window over the screen that takes the keys (ConsumeKeys) hides this
// frame's presses from the screen, and the release of a back key it took.
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine {

class GameObject;
class Gesture;
class PointerRouter;

enum class Key {
    Back,
    Confirm,
    Other,
    // Letters and modifiers the game binds (U and Ctrl+Z: undo; H: hint).
    U,
    Z,
    Control,
    H,
    Count
};

class Input {
public:
    // The current world's input.
    static Input& Get();

    void PointerDown(int id, Vector2 screen, double time = -1);
    void PointerMove(int id, Vector2 screen, double time = -1);
    void PointerUp(int id, Vector2 screen, double time = -1);
    void PointerCancel(int id);
    // Focus lost: every pointer is cancelled and the back key let go (no up).
    void CancelAll();
    // The window gained or lost focus (queued like the pointer events).
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }
    // Raised with the new state when the focus changes.
    Event<bool> FocusChanged;
    void KeyDown(Key key);
    void KeyUp(Key key);

    static bool GetBackKeyDown();
    static bool GetBackKey();
    static bool GetBackKeyUp();
    static bool GetConfirmKeyDown();
    // The key went down in this frame, or is held.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    // This frame's presses are taken: the screen sees no key (nor the coming
    // release of a back key that is down now) and AnyDown() is false.
    void ConsumeKeys();
    // A pointer or any key went down in this frame.
    static bool AnyDown();
    static void SetMultiTouchEnabled(bool on);
    static bool MultiTouchEnabled();

    // Pointers currently down (taken by the UI, a world object or nobody).
    int PointerCount() const { return static_cast<int>(pointers_.size()); }
    const Pointer* FindPointer(int id) const;

    static constexpr double kSceneSettleSeconds = 0.3;

    // Set by the layers above input when the world is made: the UI, which
    // is offered each press first, and the objects under a world point,
    // topmost first (by drawing order), that may hold gestures.
    using WorldHitTest = std::function<std::vector<GameObject*>(Vector2 worldPoint)>;
    void Connect(PointerRouter* ui, WorldHitTest hitTest) {
        ui_ = ui;
        hitTest_ = std::move(hitTest);
    }

    // Runs in the Input phase.
    void Process();
    // Events queued, pointers held, or a new screen still settling.
    bool Busy() const;
    // False while a press would go to nobody: a screen leaving or just come.
    bool TakesPresses() const;
    // The screen changed under the player without a scene change (a window
    // over it closed): presses in the next `seconds` go to nobody, so the
    // second click of a double click on the window's button does not land on
    // what lay under it.
    void Settle(double seconds = kSceneSettleSeconds);

private:
    enum class Kind { Down, Move, Up, Cancel, CancelAll, KeyDown, KeyUp, FocusLost, FocusGained };
    struct Queued {
        Kind kind;
        int id;
        Vector2 pos;
        double time;
        Key key;
    };
    struct Held {
        Pointer pointer;
        bool ui = false;
        std::vector<Ref<Gesture>> gestures;
    };
    void Down(const Queued& e, double now);
    void Move(const Queued& e, double now);
    void Up(const Queued& e, double now);
    void Cancel(int id);
    std::vector<Gesture*> HitGestures(Vector2 screen) const;
    // The main camera lets world objects take pointers.
    static bool WorldTakesInput();
    // A screen the game changed to is not yet taking presses.
    bool Settling() const;

    PointerRouter* ui_ = nullptr;
    WorldHitTest hitTest_;
    std::deque<Queued> queue_;
    std::map<int, Held> pointers_;
    std::vector<int> ignored_;
    bool backDown_ = false, backHeld_ = false, backUp_ = false;
    bool confirmDown_ = false;
    std::bitset<static_cast<size_t>(Key::Count)> keyDown_, keyHeld_;
    bool swallowBackUp_ = false;
    bool anyDown_ = false;
    bool multiTouch_ = true;
    bool focused_ = true;
    std::uint64_t seenSceneChanges_ = 0;
    double settledAt_ = 0;  // unscaled time when the last new screen takes presses
};

}  // namespace engine
