#pragma once
// The moves counter's animation: its triggers turn the plate amber
// ("halfMoves") or red ("finalMoves") and pulse the number, so the player
// sees the moves running out.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/widgets/ParameterAnimation.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class CounterAnimation : public ParameterAnimation {
public:
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulseScale = 1.3f;

    engine::Ref<engine::Image> plate;
    // What pulses (the number).
    engine::Ref<engine::Transform> pulsing;
    engine::Color halfColor = engine::Color::Hex(0xE67E22);
    engine::Color finalColor = engine::Color::Hex(0xE74C3C);

protected:
    void OnParameter(engine::Animator& animator, const std::string& name) override;

private:
    void Play(engine::Color color);

    engine::Tween pulse_;
};
