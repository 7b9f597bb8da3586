#pragma once
// Turns SDL's mouse, finger and key events into the engine's input: the
// left mouse button and every finger are pointers in logical screen
// positions; the duplicates SDL makes (mouse events from touches, touch
// events from the mouse) are dropped so a tap is one press. A press
// released outside the window is cancelled, as a system's cancel is: what
// it dragged goes back. Escape and the Android back key are the back key;
// Enter and Space confirm; the arrows (repeating while held) move the focus;
// P pauses. The wheel turns where the mouse last was.
#include <SDL.h>

#include <map>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class SdlInput {
public:
    static constexpr int kMousePointer = 0;

    // Window points to drawable pixels (high-DPI windows have more pixels
    // than points), and the letterbox of the drawable area.
    void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight, const Letterbox& box);

    // True when the event was input (handled or deliberately dropped).
    bool Handle(const SDL_Event& e, Input& input);
    // The window lost focus (or went to the background): every press is
    // cancelled, so a release SDL never reports does not eat the next click.
    void CancelAll(Input& input);

    // The engine screen position of a window point (mouse coordinates).
    Vector2 WindowPointToScreen(float x, float y) const;
    int HeldPointers() const { return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0); }
    // The engine's key for an SDL key.
    static Key KeyOf(SDL_Keycode k);

private:
    int FingerPointer(SDL_FingerID finger, bool create);
    Vector2 FingerToScreen(float nx, float ny) const;

    bool OutsideWindow(float x, float y) const;

    float pointToPixelX_ = 1, pointToPixelY_ = 1;
    int windowW_ = 720, windowH_ = 1280;
    int pixelW_ = 720, pixelH_ = 1280;
    Letterbox box_ = Letterbox::Fit(720, 1280);
    bool mouseDown_ = false;
    Vector2 mouse_{};  // the mouse's last window point
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
