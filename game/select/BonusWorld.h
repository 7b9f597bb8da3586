#pragma once
// A tappable object that opens a bonus level once the player holds more
// stars than MinimumStars (summed over every level's "Stars" variable).
//
// The tap comes from a TapGesture on a world object or, on the level map
// (which is UI), from the engine::Button of the same object.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class BonusWorld : public engine::Component {
public:
    // The catalogue name of the bonus level.
    std::string LevelName;
    // The star total that has to be exceeded.
    std::int32_t MinimumStars = 0;

    // Stars held over the live catalogue.
    static int CollectedStars();
    bool IsOpen() const { return CollectedStars() > MinimumStars; }

protected:
    void OnCreate() override;

private:
    void OnTap();
};
