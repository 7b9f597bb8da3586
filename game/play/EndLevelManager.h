#pragma once
// A timed return: Tempo seconds of game time after the scene starts, the
// catalogue level LevelSelectID is loaded. Leaving is done once: a control
// bound to LoadLevelSelect and the timer (or a double tap) start one load.
#include <string>

#include "engine/core/Component.h"

class EndLevelManager : public engine::Component {
public:
    float Tempo = 0;
    std::string LevelSelectID;

    void LoadLevelSelect();

protected:
    void OnStart() override;

private:
    engine::Routine WaitAndReturn();
    bool _leaving = false;
};
