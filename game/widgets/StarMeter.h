#pragma once
// The small stars under the moves counter: how many stars solving the board
// with the next move would earn, so the player sees what each move costs;
// once the level is over, the stars it earned (none for a loss).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameLevelManager;
class MovesGUI;

class StarMeter : public engine::Component {
public:
    engine::Ref<MovesGUI> counter;
    engine::Ref<GameLevelManager> level;
    std::array<engine::Ref<engine::Text>, 3> stars;
    engine::Color lit = engine::Color::Hex(0xF1C40F);
    engine::Color unlit = engine::Color::Hex(0x3D5366);

protected:
    void OnUpdate() override;

private:
    int shown_ = -1;
};
