#pragma once
// A tutorial overlay hides itself when its button is pressed; the level
// controller gives the board the touch on the same press.
#include "engine/core/Component.h"

class TutorialOverlay : public engine::Component {
protected:
    void OnCreate() override;
};
