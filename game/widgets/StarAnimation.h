#pragma once
// One star of the end-of-level window: its "start" trigger fills it in with
// a pop and a widening halo.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/widgets/ParameterAnimation.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class StarAnimation : public ParameterAnimation {
public:
    static constexpr float kSeconds = 0.45f;

    // The filled star, hidden until revealed.
    engine::Ref<engine::GameObject> fill;
    engine::Ref<engine::Image> halo;
    // The star fills in this long after its trigger (the window opens
    // after the board's moment).
    float delay = 0;

    bool Revealed() const { return revealed_; }

protected:
    void OnCreate() override;
    void OnParameter(engine::Animator& animator, const std::string& name) override;

private:
    void Reveal();
    engine::Routine RevealLater();

    engine::Tween tween_;
    bool revealed_ = false;
};
