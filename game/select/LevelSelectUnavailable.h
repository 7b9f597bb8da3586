#pragma once
// What the level select shows instead of its map when the shipped files
// cannot make one (a damaged level map, a catalogue the map does not fit):
// a message and the way back to the menu, by its button or the back key.
// The fault itself is logged once, when the screen is built.
#include "engine/core/Component.h"
#include "engine/input/BackKeyPress.h"

class LevelSelectUnavailable : public engine::Component {
public:
    // The menu: through its catalogue entry when the catalogue has it, else
    // its scene directly. Once; later calls do nothing.
    void Leave();

protected:
    void OnUpdate() override;

private:
    engine::BackKeyPress wait;
    bool _leaving = false;
};
