#pragma once
// A decoration that spins about its local y axis.
#include "engine/core/Component.h"

class RotateCube : public engine::Component {
public:
    float speed = 10;  // degrees per second

    void AdjustSpeed(float newSpeed) { speed = newSpeed; }

protected:
    void OnUpdate() override;
};
