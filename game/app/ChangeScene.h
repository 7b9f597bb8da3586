#pragma once
// A control's way to another scene by its name: loaded directly, replacing
// the current scene, without the catalogue and without a commit.
#include <string>

#include "engine/core/Component.h"

class ChangeScene : public engine::Component {
public:
    void ChangeToScene(const std::string& sceneToChangeTo);
    void ResetLevel(const std::string& levelToLoad);
};
