/*
 * Draws the scenery of the level map from plain UI shapes: one coloured region at a time, plus the
 * padlocks and stars that go on it. A caller picks a palette with WorldTheme or BonusTheme and
 * passes it to DrawRegion, which lays down ground, hills, scattered scenery and a covering mist.
 * All variation comes from a Dice seeded by the caller, so the same arguments give the same
 * picture. The order of the draws matters: adding, removing or moving one changes everything
 * placed after it in that region.
 */
#include "game/scenes/LevelSelectArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneKit.h"

namespace LevelSelectArt {

using engine::Color;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;

namespace {

// WorldTheme indexes this table by world number, so changing the order recolours the worlds, and
// appending an entry lengthens the cycle.
const Theme kThemes[] = {
    // Meadow
    {Color::Hex(0x7CC96B), Color::Hex(0x95D885), Color::Hex(0x3F8F4A), Color::Hex(0x2E9E5B), Color::Hex(0x1F6E3F),
     Scenery::Meadow},
    // Lagoon
    {Color::Hex(0x4FB3D9), Color::Hex(0x77CBE8), Color::Hex(0x2A7FA8), Color::Hex(0x1F78C1), Color::Hex(0x15518A),
     Scenery::Lagoon},
    // Desert
    {Color::Hex(0xE8B86D), Color::Hex(0xF3CD8E), Color::Hex(0xB7793A), Color::Hex(0xD9653B), Color::Hex(0x9A4426),
     Scenery::Desert},
    // Ice
    {Color::Hex(0xBFE1F0), Color::Hex(0xDDF0F8), Color::Hex(0x7FB4D1), Color::Hex(0x5B7FD6), Color::Hex(0x3B56A0),
     Scenery::Ice},
    // Night
    {Color::Hex(0x4B3F8F), Color::Hex(0x5D50A8), Color::Hex(0x2E2663), Color::Hex(0xB04FC9), Color::Hex(0x7A2F8E),
     Scenery::Night},
};
// Kept out of the table so that the cycle of worlds never lands on it.
const Theme kBonus = {Color::Hex(0xF2A65A), Color::Hex(0xF7C07F), Color::Hex(0xC4722E),
                      Color::Hex(0x8E44AD), Color::Hex(0x5E2D79), Scenery::Treasure};

// A small deterministic generator, so the map looks the same on every run.
class Dice {
public:
    // The multiplication spreads neighbouring seeds far apart. Overflow is intended here and in
    // Next, and is well defined because the state is unsigned.
    explicit Dice(unsigned seed) : s_(seed * 2654435761u + 12345u) {}
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat quickly in this kind of generator, and keeps 24, as
        // many as a float holds exactly. The largest result is 16777215 / 16777216, so 1 is never
        // returned.
        return static_cast<float>((s_ >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    unsigned s_;
};

engine::Image* Shape(Transform& parent, const char* name, Vector2 at, Vector2 size, Color color, ImageShape shape,
                     float radius = 0) {
    return SceneKit::AddPanel(parent, name, at, size, color, shape, radius)->GetComponent<engine::Image>();
}

// In the scenery functions s scales both sizes and offsets, so a piece keeps its proportions at
// any scale.
void Tree(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Trunk", at + Vector2{0, -22 * s}, {12 * s, 30 * s}, Color::Hex(0x7A5230), ImageShape::Rectangle);
    Shape(p, "Crown", at, {58 * s, 58 * s}, t.dark, ImageShape::Circle);
    Shape(p, "Leaf", at + Vector2{-8 * s, 10 * s}, {30 * s, 30 * s}, t.light.WithAlpha(0.55f), ImageShape::Circle);
}

void Flower(Transform& p, Vector2 at, float s, Color petal) {
    Shape(p, "Petals", at, {18 * s, 18 * s}, petal, ImageShape::Circle);
    Shape(p, "Heart", at, {8 * s, 8 * s}, Color::Hex(0xFFD166), ImageShape::Circle);
}

void Bubble(Transform& p, Vector2 at, float s, const Theme& t) {
    auto* ring = Shape(p, "Bubble", at, {30 * s, 30 * s}, t.light.WithAlpha(0.9f), ImageShape::Ring);
    ring->thickness = 3 * s;
}

void Fish(Transform& p, Vector2 at, float s, Color c, bool left) {
    float dir = left ? -1.f : 1.f;
    Shape(p, "Body", at, {44 * s, 24 * s}, c, ImageShape::Diamond);
    // The tail goes on the side away from the heading. A fish facing left has dir = -1, which puts
    // the tail at +24 * s and turns it by 90 degrees, pointing left.
    auto* tail = Shape(p, "Tail", at + Vector2{-dir * 24 * s, 0}, {18 * s, 20 * s}, c, ImageShape::Triangle);
    tail->transform().SetLocalEulerAngles({0, 0, -dir * 90.f});  // apex towards the body
    Shape(p, "Eye", at + Vector2{dir * 10 * s, 3 * s}, {5 * s, 5 * s}, Color::Hex(0x15304A), ImageShape::Circle);
}

void Cactus(Transform& p, Vector2 at, float s, const Theme&) {
    Color green = Color::Hex(0x4E9F5A);
    Shape(p, "Stem", at, {22 * s, 72 * s}, green, ImageShape::RoundedRectangle, 11 * s);
    Shape(p, "ArmL", at + Vector2{-16 * s, 6 * s}, {14 * s, 30 * s}, green, ImageShape::RoundedRectangle, 7 * s);
    Shape(p, "ArmR", at + Vector2{16 * s, -4 * s}, {14 * s, 26 * s}, green, ImageShape::RoundedRectangle, 7 * s);
}

void Rock(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Rock", at, {40 * s, 26 * s}, t.dark, ImageShape::RoundedRectangle, 12 * s);
    Shape(p, "Shine", at + Vector2{-6 * s, 5 * s}, {16 * s, 7 * s}, t.light.WithAlpha(0.6f),
          ImageShape::RoundedRectangle, 3 * s);
}

void Mountain(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Peak", at, {110 * s, 90 * s}, t.dark, ImageShape::Triangle);
    // The cap runs from 9 to 43 on a peak that ends at 45. At height 9 the peak is 44 wide and the
    // cap 40, so the snow stays inside the slopes.
    Shape(p, "Snow", at + Vector2{0, 26 * s}, {40 * s, 34 * s}, Color::Hex(0xF7FBFD), ImageShape::Triangle);
}

void Pine(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Low", at + Vector2{0, -10 * s}, {48 * s, 40 * s}, Color::Hex(0x3E7C8C), ImageShape::Triangle);
    Shape(p, "High", at + Vector2{0, 12 * s}, {36 * s, 34 * s}, Color::Hex(0x4F93A3), ImageShape::Triangle);
    // The cap's tip meets that of the upper tier: 22 + 7 and 12 + 17 both give 29.
    Shape(p, "Cap", at + Vector2{0, 22 * s}, {16 * s, 14 * s}, Color::Hex(0xF7FBFD), ImageShape::Triangle);
}

void Flake(Transform& p, Vector2 at, float s, const Theme&) {
    Shape(p, "Flake", at, {14 * s, 14 * s}, Color::Hex(0xFFFFFF), ImageShape::Diamond);
}

void Twinkle(Transform& p, Vector2 at, float s, const Theme&) {
    Shape(p, "Twinkle", at, {10 * s, 16 * s}, Color::Hex(0xFFF3B0), ImageShape::Diamond);
}

void Planet(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Planet", at, {46 * s, 46 * s}, Color::Hex(0xF2A0C9), ImageShape::Circle);
    auto* ring = Shape(p, "Ring", at, {78 * s, 26 * s}, Color::Hex(0xFFE9A8).WithAlpha(0.9f), ImageShape::Ring);
    ring->thickness = 4 * s;
    Shape(p, "Shade", at + Vector2{10 * s, -8 * s}, {18 * s, 18 * s}, t.dark.WithAlpha(0.35f), ImageShape::Circle);
}

void Coin(Transform& p, Vector2 at, float s, const Theme& t) {
    Shape(p, "Coin", at, {26 * s, 26 * s}, kStarGold, ImageShape::Circle);
    Shape(p, "Mark", at, {12 * s, 12 * s}, t.dark, ImageShape::Diamond);
}

void Scenery1(Transform& p, const Theme& t, Vector2 at, float s, Dice& dice) {
    // One draw decides both the kind and its variant, and it is made for Treasure too, where it
    // goes unused.
    float pick = dice.Next();
    switch (t.scenery) {
        case Scenery::Meadow:
            if (pick < 0.5f)
                Tree(p, at, s, t);
            else
                Flower(p, at, s, pick < 0.75f ? Color::Hex(0xFFFFFF) : Color::Hex(0xF28FB1));
            break;
        case Scenery::Lagoon:
            // Below 0.45 is a bubble, below 0.7 an orange fish and the rest yellow fish. Only
            // values above 0.85 face left, so an orange fish always faces right.
            if (pick < 0.45f)
                Bubble(p, at, s, t);
            else
                Fish(p, at, s, pick < 0.7f ? Color::Hex(0xFF9F43) : Color::Hex(0xFFE066), pick > 0.85f);
            break;
        case Scenery::Desert:
            if (pick < 0.5f)
                Cactus(p, at, s, t);
            else
                Rock(p, at, s, t);
            break;
        case Scenery::Ice:
            if (pick < 0.3f)
                Mountain(p, at, s, t);
            else if (pick < 0.6f)
                Pine(p, at, s, t);
            else
                Flake(p, at, s, t);
            break;
        case Scenery::Night:
            if (pick < 0.2f)
                Planet(p, at, s, t);
            else
                Twinkle(p, at, s, t);
            break;
        case Scenery::Treasure: Coin(p, at, s, t); break;
    }
}

}  // namespace

const Theme& WorldTheme(int world) {
    constexpr int n = static_cast<int>(sizeof(kThemes) / sizeof(kThemes[0]));
    // The second modulo handles numbers below 1, since % keeps the sign of its left side in C++.
    // With five themes, world 1 gives index 0, world 6 gives 0 again, and world 0 gives 4.
    return kThemes[((world - 1) % n + n) % n];
}

const Theme& BonusTheme() { return kBonus; }

// Adds the layers from back to front and returns the mist, so the caller can control it apart from
// the rest. A null above leaves out the scalloped upper edge.
engine::GameObject* DrawRegion(Transform& parent, const Theme& theme, const Theme* above, float bottom, float height,
                               float width, const std::vector<Vector2>& keepClear, unsigned seed) {
    Dice dice(seed);
    float half = width / 2;
    // Ground and mist reach past both sides: their soft edges fall outside
    // the map's clip instead of drawing a dark seam at the screen's edge.
    const Vector2 sheet{width + 16, height};
    // The ground catches the finger, so that a drag anywhere moves the map.
    Shape(parent, "Ground", {0, bottom + height / 2}, sheet, theme.ground, ImageShape::Rectangle)->raycastTarget = true;
    // Soft hills that lean in from both sides.
    float side = dice.Next() < 0.5f ? -1.f : 1.f;
    for (float y = bottom + 60; y < bottom + height; y += dice.Range(200, 290)) {
        side = -side;
        float r = dice.Range(150, 230);
        // The centre lies a quarter of the radius outside the edge, so three quarters lean in: a
        // radius of 200 reaches 150 into the map.
        Shape(parent, "Hill", {side * (half + r * 0.25f), y}, {r * 2, r * 1.6f}, theme.light, ImageShape::Circle);
    }
    // Scenery, clear of the road and the buttons.
    int wanted = static_cast<int>(height / 55);
    // The limit on tries ends the loop when the kept-clear points leave too little room. A height
    // of 1100 wants 20 pieces and gives up after 240 tries, so a crowded region just gets fewer.
    for (int placed = 0, tries = 0; placed < wanted && tries < wanted * 12; ++tries) {
        // The braces fix the order of evaluation, x before y. Two draws among ordinary function
        // arguments could be swapped by another compiler, giving a different map.
        Vector2 at{dice.Range(-half + 40, half - 40), dice.Range(bottom + 40, bottom + height - 40)};
        bool clear = std::none_of(keepClear.begin(), keepClear.end(),
                                  [&](Vector2 k) { return Vector2::Distance(k, at) < 92.f; });
        if (!clear) continue;
        Scenery1(parent, theme, at, dice.Range(0.8f, 1.25f), dice);
        ++placed;
    }
    // The mist comes after the scenery and before the scallops, so it veils this region but not
    // the edge of the one above. The scallops are 132 wide at steps of 96, and their overlap of 36
    // leaves no gaps.
    auto* mist = Shape(parent, "Mist", {0, bottom + height / 2}, sheet, kMist, ImageShape::Rectangle);
    // The region above reaches down in soft scallops.
    if (above)
        for (float x = -half; x <= half + 1; x += 96)
            Shape(parent, "Edge", {x, bottom + height}, {132, 70}, above->ground, ImageShape::Circle);
    return &mist->gameObject();
}

engine::GameObject* DrawPadlock(Transform& parent, const std::string& name, Vector2 at, float size, Color body) {
    auto* lock = SceneKit::AddRect(parent, name, at, {size, size});
    auto& t = lock->transform();
    // The shackle is a whole ring. The body's top, at 0.14 of the size, covers its lower part, so
    // only the arch shows.
    auto* shackle = Shape(t, "Shackle", {0, size * 0.16f}, {size * 0.56f, size * 0.66f}, body, ImageShape::Ring);
    shackle->thickness = size * 0.12f;
    Shape(t, "Body", {0, -size * 0.14f}, {size * 0.8f, size * 0.56f}, body, ImageShape::RoundedRectangle, size * 0.1f);
    Shape(t, "Keyhole", {0, -size * 0.12f}, {size * 0.14f, size * 0.14f}, Color::Hex(0xE9EDF1), ImageShape::Circle);
    return lock;
}

engine::Text* DrawStar(Transform& parent, const std::string& name, Vector2 at, int size, Color color) {
    // The box is 1.3 times the font size, which leaves room around the glyph: size 30 gets a box
    // of 39.
    return SceneKit::AddText(parent, name, kStarGlyph, at,
                             {static_cast<float>(size) * 1.3f, static_cast<float>(size) * 1.3f}, size, color, true);
}

}  // namespace LevelSelectArt
