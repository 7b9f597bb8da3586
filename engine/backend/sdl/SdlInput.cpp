/*
 * Sorts SDL events into pointer and key calls on Input, after dropping the duplicates SDL makes
 * between mouse and touch. SetGeometry stores the sizes and the letterbox that turn mouse points
 * and finger fractions into logical screen positions, so it must run again whenever the window
 * changes. The left button has a fixed pointer id, and a finger takes a free one from its press
 * until its release. Moves and releases without a recorded press are swallowed.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/input/Input.h"

namespace engine {

void SdlInput::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight, const Letterbox& box) {
    // A window 720 points wide with 1440 pixels gives 2. A width of zero gives 1 instead of a
    // division by zero.
    pointToPixelX_ = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.f;
    pointToPixelY_ = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.f;
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    pixelW_ = pixelWidth;
    pixelH_ = pixelHeight;
    box_ = box;
}

Vector2 SdlInput::WindowPointToScreen(float x, float y) const {
    // The middle of the pixel under the pointer.
    return box_.WindowToScreen({(x + 0.5f) * pointToPixelX_, (y + 0.5f) * pointToPixelY_});
}

bool SdlInput::OutsideWindow(float x, float y) const {
    // The right and bottom edges are already outside: in a window 720 points wide, 719 is the last
    // x inside.
    return x < 0 || y < 0 || x >= static_cast<float>(windowW_) || y >= static_cast<float>(windowH_);
}

Vector2 SdlInput::FingerToScreen(float nx, float ny) const {
    return box_.WindowToScreen({nx * static_cast<float>(pixelW_), ny * static_cast<float>(pixelH_)});
}

int SdlInput::FingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest id not held, above the mouse's.
    int id = kMousePointer + 1;
    // Ids are reused from the bottom: with 1 and 3 held, the next finger gets 2.
    auto taken = [&](int candidate) {
        for (auto& [f, p] : fingers_)
            if (p == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

// Clears the presses kept here as well as those in input, so a release that still arrives later
// finds no press and is dropped.
void SdlInput::CancelAll(Input& input) {
    mouseDown_ = false;
    fingers_.clear();
    input.CancelAll();
}

bool SdlInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Other buttons are reported as handled but never become pointers.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vector2 p = WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Only a change of mouseDown_ passes, so each PointerDown is paired with one up or
            // cancel even if SDL repeats or loses an event.
            if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
                mouseDown_ = true;
                input.PointerDown(kMousePointer, p);
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                mouseDown_ = false;
                if (OutsideWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
                    input.PointerCancel(kMousePointer);
                else
                    input.PointerUp(kMousePointer, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (mouseDown_)
                input.PointerMove(kMousePointer,
                                  WindowPointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            Vector2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                // A finger already down keeps its pointer; a second press for it is ignored.
                if (fingers_.count(e.tfinger.fingerId)) return true;
                input.PointerDown(FingerPointer(e.tfinger.fingerId, true), p);
            } else if (e.type == SDL_FINGERMOTION) {
                // Not created here: a finger whose press was cancelled gives -1, and its motion is
                // dropped.
                int id = FingerPointer(e.tfinger.fingerId, false);
                if (id >= 0) input.PointerMove(id, p);
            } else {
                int id = FingerPointer(e.tfinger.fingerId, false);
                if (id >= 0) {
                    // Finger positions are fractions of the window.
                    if (e.tfinger.x < 0 || e.tfinger.y < 0 || e.tfinger.x > 1 || e.tfinger.y > 1)
                        input.PointerCancel(id);
                    else
                        input.PointerUp(id, p);
                    // Frees the id for the next finger, after input has been told that this press
                    // ended.
                    fingers_.erase(e.tfinger.fingerId);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            const Key key = k == SDLK_ESCAPE || k == SDLK_AC_BACK                       ? Key::Back
                            : k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE ? Key::Confirm
                            : k == SDLK_u                                               ? Key::U
                            : k == SDLK_z                                               ? Key::Z
                            : k == SDLK_LCTRL || k == SDLK_RCTRL                        ? Key::Control
                            : k == SDLK_h                                               ? Key::H
                                                                                        : Key::Other;
            if (e.key.repeat) return true;
            if (e.type == SDL_KEYDOWN)
                input.KeyDown(key);
            else
                input.KeyUp(key);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
