#pragma once
// The pause control's own component; the level's pause is driven by the
// scene's bindings, so this one does nothing.
#include "engine/core/Component.h"

class PauseGUI : public engine::Component {
public:
    void ActivatePause(bool isPaused) { (void)isPaused; }
};
