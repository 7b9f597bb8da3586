#pragma once
// The stars the player holds over the stars the levels offer, the bonus
// level's among them ("★ 7 / 33"), on the Text of its object.
#include "engine/core/Component.h"

class StarTotalLabel : public engine::Component {
public:
    void Refresh();

protected:
    void OnCreate() override { Refresh(); }
};
