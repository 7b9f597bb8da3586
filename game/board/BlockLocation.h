#pragma once
// A cell address set in the scene; nothing reads it.
#include "engine/core/Component.h"

class BlockLocation : public engine::Component {
public:
    int line = 0;
    int column = 0;
};
