#pragma once
// Easing curves of tweens: t in [0, 1] to eased progress, 0 at 0 and 1 at 1.
namespace engine {

enum class Ease { Linear, OutQuad, OutSine };

float Evaluate(Ease ease, float t);

}  // namespace engine
