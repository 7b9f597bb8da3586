#pragma once
// A world's region of the level map: covered by a mist while the world's
// catalogue group is locked.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WorldRegion : public engine::Component {
public:
    // The catalogue group of the world.
    int GroupIndex = 0;
    engine::Ref<engine::GameObject> Mist;

protected:
    void OnCreate() override;
};
