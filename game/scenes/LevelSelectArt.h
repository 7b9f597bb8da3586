#pragma once
// The level map's look, drawn from plain shapes: a colour theme per world,
// the world regions with their scenery, the padlock and the star marks.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace LevelSelectArt {

enum class Scenery { Meadow, Lagoon, Desert, Ice, Night, Treasure };

struct Theme {
    engine::Color ground;  // the region's floor
    engine::Color light;   // hills and highlights
    engine::Color dark;    // scenery
    engine::Color button;  // the level buttons' face
    engine::Color rim;     // the level buttons' rim and the world's banner
    Scenery scenery;
};

// World N's theme (cycling after the fifth); the bonus region's.
const Theme& WorldTheme(int world);
const Theme& BonusTheme();

inline constexpr engine::Color kStarGold = engine::Color::Hex(0xFFCC33);
inline constexpr engine::Color kStarSlot = {0.f, 0.f, 0.f, 0.28f};
inline constexpr engine::Color kMist = {0.55f, 0.6f, 0.68f, 0.45f};
inline constexpr engine::Color kPadlock = engine::Color::Hex(0x4A5461);
inline constexpr const char* kStarGlyph = "\u2605";

// A region of the map: its floor from bottom to bottom + height, soft hills
// at the sides, scenery kept away from the points in keepClear, a mist over
// all that (returned, shown while the world is locked) and a scalloped top
// edge in the colour of the region above (if any).
engine::GameObject* DrawRegion(engine::Transform& parent, const Theme& theme, const Theme* above, float bottom,
                               float height, float width, const std::vector<engine::Vector2>& keepClear, unsigned seed);
// A padlock centred at `at`, `size` pixels high.
engine::GameObject* DrawPadlock(engine::Transform& parent, const std::string& name, engine::Vector2 at, float size,
                                engine::Color body);
// A star glyph.
engine::Text* DrawStar(engine::Transform& parent, const std::string& name, engine::Vector2 at, int size,
                       engine::Color color);

}  // namespace LevelSelectArt
