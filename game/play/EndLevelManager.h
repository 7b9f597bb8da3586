#pragma once
// A timed return: Tempo seconds of game time after the scene starts, the
// catalogue level LevelSelectID is loaded. Leaving is done once: a control
// bound to LoadLevelSelect and the timer (or a double tap) start one load.
// The back key leaves too, as it does every other screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/BackKeyPress.h"

class EndLevelManager : public engine::Component {
public:
    float Tempo = 0;
    std::string LevelSelectID;

    void LoadLevelSelect();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine WaitAndReturn();
    bool leaving_ = false;
    engine::BackKeyPress back_;
};
