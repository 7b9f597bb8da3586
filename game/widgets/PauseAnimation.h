#pragma once
// The pause window's look: its animator boolean "isPaused" shows or hides
// the panel (the dim fades in), and refreshes the panel's sound control.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/widgets/ParameterAnimation.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class SoundOnControl;

class PauseAnimation : public ParameterAnimation {
public:
    static constexpr float kSeconds = 0.2f;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> dim;
    float dimAlpha = 0.72f;
    engine::Ref<SoundOnControl> sound;

protected:
    void OnCreate() override;
    void OnParameter(engine::Animator& animator, const std::string& name) override;

private:
    void Show(bool paused);

    engine::Tween tween_;
};
