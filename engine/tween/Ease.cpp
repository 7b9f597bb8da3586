/*
 * Clamps progress to 0..1 before shaping it, so input out of range gives an end value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        // Half the time gives 0.5 * 1.5 = 0.75.
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::OutSine: return std::sin(t * 1.5707964f);
    }
    return t;
}

}  // namespace engine
