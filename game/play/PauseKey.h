#pragma once
// The pause key (P) of a level: it does what the pause control does, so it
// pauses a level under way and, pressed again, resumes it. Nothing once the
// level has ended or while a window over the screen takes the keys.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
class GameLevelManager;

class PauseKey : public engine::Component {
public:
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<GameLevelManager> level;

protected:
    void OnUpdate() override;
};
