#pragma once
// What the keyboard focus can rest on (engine::FocusNavigator): every
// Button and Toggle is one; the game makes others (the board's pieces).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class IFocusable {
public:
    virtual ~IFocusable() = default;
    // The object it lives on; the focus forgets it when it goes.
    virtual GameObject& FocusObject() = 0;
    // It could take the focus now (active, interactable). Whether a press
    // would reach it (nothing over it) the navigator asks on its own.
    virtual bool CanFocus() const = 0;
    // Where it is, logical screen pixels (origin bottom-left, y up).
    virtual Rect FocusScreenRect() const = 0;
    // A UI widget is reached when the UI's hit test at its centre finds it;
    // a world object when the UI finds nothing there and the world takes input.
    virtual bool IsUiFocusable() const { return true; }
    // Taken first when the focus starts with nothing focused: higher first.
    virtual int FocusPriority() const { return 0; }
    // Enter or Space while focused.
    virtual void OnFocusSubmit() = 0;
    // An arrow while focused (x, y: one of the four unit directions, y up);
    // true when it used the arrow, so the focus stays.
    virtual bool OnFocusArrow(Vector2 direction) {
        (void)direction;
        return false;
    }
    // The back key while focused; true when it used the key (the screen
    // then never sees it).
    virtual bool OnFocusBack() { return false; }
    // The focus came or went.
    virtual void OnFocusChanged(bool focused) { (void)focused; }
};

}  // namespace engine
