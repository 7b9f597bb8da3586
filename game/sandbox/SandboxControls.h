#pragma once
// The Sandbox's widgets at work: the button counts its clicks into a label,
// the toggle switches the sound, and the back key (Escape) ends the run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"

namespace engine {
class AudioSource;
class Button;
class Text;
class Toggle;
}  // namespace engine

class SandboxControls : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> clickLabel;
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Text> soundLabel;
    engine::Ref<engine::AudioSource> sound;

    int Clicks() const { return clicks_; }
    void OnButtonClick();
    void OnSoundToggled(bool on);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int clicks_ = 0;
    engine::BackKeyPress backPressed_;
};
