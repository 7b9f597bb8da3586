#pragma once
// A turning piece that turns a half turn per tap.
#include "game/board/RotatableSquare.h"

class VerticalSquare : public RotatableSquare {
public:
    void ChangeSides() override;

protected:
    void OnStart() override;
};
