#pragma once
// The keyboard focus: the arrows move it to the nearest focusable
// (IFocusable: every Button and Toggle, and what the game adds) in that
// direction, Enter or Space acts on what it rests on, and a ring drawn above
// every screen shows where it is.
//
// Only what a press would reach can take the focus: a widget the UI's hit
// test finds at its centre, a world object with no UI over it while the
// world takes input. So a window over the screen (its dimmed layer) keeps
// the focus among its own buttons, and the focus leaves what a window
// covers or a screen change took away.
//
// The ring shows from the first arrow and hides when a pointer goes down;
// while it is hidden Enter and the arrows act on nothing here (a window's
// confirm key still answers its first button). A focusable may take the
// arrows and the back key itself (a piece picked up on the board): then the
// focus stays and the screen never sees the key.
//
// Steps in the Input phase, after the pointers and keys, before the
// dialogs' windows read the keys.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class IFocusable;

class FocusNavigator {
public:
    // The ring: a light inner and a dark outer line, so one of them stands
    // out at least 3:1 against any colour behind it.
    static constexpr Color kRingLight{1.f, 0.88f, 0.32f, 1.f};
    static constexpr Color kRingDark{0.04f, 0.07f, 0.11f, 1.f};
    static constexpr float kRingLine = 5.f;  // logical px, each tone
    static constexpr int kSortingOrder = 32100;

    // The current world's focus.
    static FocusNavigator& Get();

    void Step();

    // What the focus rests on (null when nothing or it went away).
    IFocusable* Focused() const;
    // Puts the focus on f (null: nowhere) and shows the ring.
    void SetFocus(IFocusable* f);
    bool RingShown() const { return shown_; }
    // The ring object while it is up, for tests and screenshots.
    GameObject* Ring() const { return ring_.Get(); }

    // Can f take the focus now (CanFocus and a press would reach it)?
    static bool Reachable(IFocusable& f);
    // The nearest reachable focusable from `from` in direction (unit, y up),
    // or from the screen's centre when from is null; null when none lies that
    // way. When one of from's own kind (UI or world) lies within 45 degrees
    // of the way, that kind comes first, however near one of the other is.
    static IFocusable* Nearest(IFocusable* from, Vector2 direction);
    // Where the focus starts: the reachable focusable of highest priority,
    // then the topmost, then the leftmost.
    static IFocusable* First();

private:
    void ShowRing(bool on);
    void PlaceRing(Rect screen);
    void BuildRing();

    Ref<Component> focused_;
    bool shown_ = false;
    Ref<GameObject> ring_;
    Rect placed_{};
};

}  // namespace engine
