#pragma once
// What the timeline's animator triggers show on a world button: "In" lifts
// the button and lights its glow, "Out" puts it back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

class WorldButtonLook : public engine::Component {
public:
    engine::Ref<engine::GameObject> Glow;
    float Lift = 18.f;
    static constexpr float kSeconds = 0.15f;

    bool IsRaised() const { return raised_; }

protected:
    void OnCreate() override;

private:
    void Show(bool raised);

    engine::Vector3 rest_;
    bool raised_ = false;
    engine::Tween move_;
};
