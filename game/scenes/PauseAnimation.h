#pragma once
// The pause window's look: its animator boolean "isPaused" shows or hides
// the panel (the dim fades in), and refreshes the panel's sound control.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine
class SoundOnControl;

class PauseAnimation : public engine::Component {
public:
    static constexpr float kSeconds = 0.2f;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> dim;
    float dimAlpha = 0.72f;
    engine::Ref<SoundOnControl> sound;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(bool paused);

    engine::Ref<engine::Animator> _animator;
    engine::Subscription _subscription = 0;
    engine::Tween _tween;
};
