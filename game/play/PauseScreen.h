#pragma once
// The pause window: flips its paused state (mirrored in the animator boolean
// "isPaused", which the scene's animation shows), and its controls leave for
// the menu, replay the level or switch the audio on. Pausing the board and
// the music is the level controller's PauseChange, bound beside it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class PauseScreen : public engine::Component {
public:
    static constexpr const char* kPausedParameter = "isPaused";

    bool IsPaused() const { return _isPaused; }

    void OnPausedSelected();
    void OnMenuSelected();
    void OnRealoadSelected();
    // Switches audio on (the game manager's component is active whenever it exists).
    void OnSoundSelected();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
    bool _isPaused = false;
};
