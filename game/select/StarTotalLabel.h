#pragma once
// The stars the player holds over the stars the worlds offer ("★ 7 / 30"),
// on the Text of its object.
#include "engine/core/Component.h"

class StarTotalLabel : public engine::Component {
public:
    void Refresh();

protected:
    void OnCreate() override { Refresh(); }
};
