#pragma once
// One finger (or the mouse) while it is down. Positions are logical screen
// pixels, origin at the bottom-left, y up (as engine::Camera); times are the
// world's unscaled seconds.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerSample {
    double time;
    Vector2 position;
};

struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 previousPosition;
    Vector2 pressPosition;
    double pressTime = 0;
    double time = 0;
    // Greatest distance from the press position so far.
    float maxTravel = 0;
    // Recent samples (about the last second), oldest first.
    std::vector<PointerSample> history;
};

}  // namespace engine
