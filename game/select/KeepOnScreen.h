#pragma once
// Keeps a UI rectangle of an overlay canvas inside the screen's width by
// sliding it along its parent's x (the timeline's popup near the edges).
#include "engine/core/Component.h"

class KeepOnScreen : public engine::Component {
public:
    float Margin = 12.f;
    static constexpr float kHalfScreenWidth = 360.f;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnUpdate() override { Fit(); }
};
