#pragma once
// Marks a part of a piece body that is drawn outside the piece: before its
// first frame it moves under the nearest enclosing canvas, keeping its world
// position, and from then on no longer follows the piece. The piece brings
// such parts to the front with itself (Square::moveToLast).
#include "engine/core/Component.h"

class DeatechParent : public engine::Component {
protected:
    void OnStart() override;
};
