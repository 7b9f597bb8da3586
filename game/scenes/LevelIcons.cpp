/*
 * Builds pictograms for the controls out of plain UI shapes instead of image files. Each public
 * function makes a 48 by 48 parent through Icon, hangs its shapes on that parent through Part, and
 * returns the parent so that the caller can hand the whole pictogram on as one object. Part
 * positions are offsets from the icon's centre, and all parts of an icon share the caller's
 * colour, so overlapping shapes read as one silhouette.
 */
#include "game/scenes/LevelIcons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneKit.h"

namespace LevelIcons {

namespace {

using engine::ImageShape;

engine::GameObject* Icon(engine::Transform& parent, const std::string& name, engine::Vector2 at) {
    return SceneKit::AddRect(parent, name, at, {48, 48});
}

// The turn is in degrees about the part's own centre, and the size applies before turning. An
// unturned triangle points up, so -90 points it right and 90 points it left. The Image is returned
// because ring thickness has no parameter here and must be set afterwards.
engine::Image* Part(engine::GameObject& icon, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    engine::Color color, ImageShape shape, float turn = 0, float radius = 0) {
    auto* part = SceneKit::AddPanel(icon.transform(), name, at, size, color, shape, radius);
    part->transform().SetLocalEulerAngles({0, 0, turn});
    return part->GetComponent<engine::Image>();
}

}  // namespace

engine::GameObject* Pause(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "PauseIcon", at);
    // The bars cover x from -16 to -4 and from 4 to 16, which leaves a gap of 8 between them.
    Part(*icon, "Left", {-10, 0}, {12, 40}, color, ImageShape::RoundedRectangle, 0, 4);
    Part(*icon, "Right", {10, 0}, {12, 40}, color, ImageShape::RoundedRectangle, 0, 4);
    return icon;
}

engine::GameObject* Play(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "PlayIcon", at);
    Part(*icon, "Arrow", {3, 0}, {36, 34}, color, ImageShape::Triangle, -90);
    return icon;
}

engine::GameObject* Replay(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "ReplayIcon", at);
    Part(*icon, "Ring", {0, 0}, {38, 38}, color, ImageShape::Ring)->thickness = 6;
    // The arrowhead sits at y = 19, half the ring's 38, so it rides on the top of the circle and
    // points right.
    Part(*icon, "Arrow", {4, 19}, {18, 18}, color, ImageShape::Triangle, -90);
    return icon;
}

engine::GameObject* Home(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "HomeIcon", at);
    Part(*icon, "Roof", {0, 10}, {44, 24}, color, ImageShape::Triangle);
    // The walls reach up to y = 2 and the roof down to y = -2; this overlap of 4 keeps a seam from
    // showing between them.
    Part(*icon, "House", {0, -9}, {30, 22}, color, ImageShape::Rectangle);
    return icon;
}

engine::GameObject* Levels(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "LevelsIcon", at);
    // Bit 0 of i picks the column and bit 1 the row: 0 is top left, 1 top right, 2 bottom left and
    // 3 bottom right.
    for (int i = 0; i < 4; ++i)
        Part(*icon, "Cell" + std::to_string(i), {i % 2 ? 10.f : -10.f, i / 2 ? -10.f : 10.f}, {16, 16}, color,
             ImageShape::RoundedRectangle, 0, 4);
    return icon;
}

engine::GameObject* Speaker(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "SpeakerIcon", at);
    Part(*icon, "Body", {-14, 0}, {12, 18}, color, ImageShape::Rectangle);
    // Turned by 90 degrees, the 36 by 22 triangle stands 36 high and 22 wide, covering x from -15
    // to 7. Its apex lies inside the body and its wide side faces right.
    Part(*icon, "Cone", {-4, 0}, {36, 22}, color, ImageShape::Triangle, 90);
    return icon;
}

engine::GameObject* Waves(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "Waves", at);
    // A radius of half the width rounds the bar ends fully.
    Part(*icon, "Wave0", {-2, 0}, {5, 12}, color, ImageShape::RoundedRectangle, 0, 2.5f);
    Part(*icon, "Wave1", {7, 0}, {5, 22}, color, ImageShape::RoundedRectangle, 0, 2.5f);
    Part(*icon, "Wave2", {16, 0}, {5, 32}, color, ImageShape::RoundedRectangle, 0, 2.5f);
    return icon;
}

engine::GameObject* Muted(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "Muted", at);
    Part(*icon, "Slash", {0, 0}, {7, 54}, color, ImageShape::RoundedRectangle, 45, 3.5f);
    return icon;
}
engine::GameObject* Trophy(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "TrophyIcon", at);
    Part(*icon, "HandleLeft", {-15, 10}, {16, 18}, color, ImageShape::Ring)->thickness = 4;
    Part(*icon, "HandleRight", {15, 10}, {16, 18}, color, ImageShape::Ring)->thickness = 4;
    // The cup spans x from -15 to 15 and hides the inner half of each handle ring, leaving 8 units
    // showing on either side.
    Part(*icon, "Cup", {0, 8}, {30, 28}, color, ImageShape::RoundedRectangle, 0, 10);
    Part(*icon, "Stem", {0, -10}, {7, 12}, color, ImageShape::Rectangle);
    Part(*icon, "Base", {0, -18}, {26, 7}, color, ImageShape::RoundedRectangle, 0, 3);
    return icon;
}

engine::GameObject* Info(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "InfoIcon", at);
    Part(*icon, "Ring", {0, 0}, {42, 42}, color, ImageShape::Ring)->thickness = 4;
    Part(*icon, "Dot", {0, 10}, {7, 7}, color, ImageShape::Circle);
    Part(*icon, "Bar", {0, -5}, {6, 16}, color, ImageShape::RoundedRectangle, 0, 3);
    return icon;
}

engine::GameObject* Globe(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "GlobeIcon", at);
    Part(*icon, "Ring", {0, 0}, {40, 40}, color, ImageShape::Ring)->thickness = 3;
    // A ring squeezed to 18 wide but as tall as the outer one becomes an ellipse.
    Part(*icon, "Meridian", {0, 0}, {18, 40}, color, ImageShape::Ring)->thickness = 3;
    Part(*icon, "Equator", {0, 0}, {38, 3}, color, ImageShape::Rectangle);
    return icon;
}

engine::GameObject* Undo(engine::Transform& parent, engine::Vector2 at, engine::Color color) {
    auto* icon = Icon(parent, "UndoIcon", at);
    // An arrowhead pointing left on a line that bends down and back.
    Part(*icon, "Head", {-13, 9}, {20, 20}, color, ImageShape::Triangle, 90);
    Part(*icon, "Top", {2, 9}, {22, 7}, color, ImageShape::Rectangle);
    // The bend runs from y = 12.5 down to -14.5, matching the upper edge of Top and the lower edge
    // of Foot, so the three bars join into one hook.
    Part(*icon, "Bend", {12, -1}, {8, 27}, color, ImageShape::RoundedRectangle, 0, 4);
    Part(*icon, "Foot", {2, -11}, {20, 7}, color, ImageShape::RoundedRectangle, 0, 3.5f);
    return icon;
}

}  // namespace LevelIcons
