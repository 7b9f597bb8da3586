#pragma once
// The back key as a screen reads it: a press acts once, in the frame the key
// comes up. A key let go because the window lost focus never came up, so it
// does not act (the next real press does).
#include "engine/input/Input.h"

namespace engine {

class BackKeyPress {
public:
    // Asked every frame: true in the frame a press that went down meanwhile ends.
    bool Released() {
        if (Input::GetBackKeyDown()) down_ = true;
        if (!down_ || !Input::GetBackKeyUp()) return false;
        down_ = false;
        return true;
    }

private:
    bool down_ = false;
};

}  // namespace engine
