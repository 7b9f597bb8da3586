#pragma once
// A timed return: Tempo seconds of game time after the scene starts, the
// catalogue level LevelSelectID is loaded.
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
};
