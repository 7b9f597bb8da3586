#pragma once
// The small stars under the moves counter: how many stars solving the board
// with the next move would earn, so the player sees what each move costs;
// once the level is over, the stars it earned (none for a loss). A star not
// earned is drawn hollow, so the count reads without telling colours apart.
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
    static constexpr const char* kLitStar = "\xE2\x98\x85";    // U+2605, a black star
    static constexpr const char* kUnlitStar = "\xE2\x98\x86";  // U+2606, a white (hollow) star
    engine::Ref<MovesGUI> counter;
    engine::Ref<GameLevelManager> level;
    std::array<engine::Ref<engine::Text>, 3> stars;
    engine::Color lit = engine::Color::Hex(0xF1C40F);
    engine::Color unlit = engine::Color::Hex(0x95A5A6);

    // Repaints the stars in these colours (the counter's warning states).
    void SetColors(engine::Color litColor, engine::Color unlitColor);

protected:
    void OnUpdate() override;

private:
    int shown_ = -1;
};
