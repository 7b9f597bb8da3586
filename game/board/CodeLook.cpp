/*
 * Keeps the fixed table that gives each side code its colours and mark, and breaks a mark down
 * into filled shapes for drawing. Of picks the look for a code, and the glyph in that look is what
 * Parts turns into geometry. Luminance and Contrast work on any colours and do not use the table.
 */
#include "game/board/CodeLook.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;

// Ink serves for marks and rims on the lighter tabs. Paper marks the blue and black tabs, and the
// light rim outlines the black one, where an ink rim would hardly show.
constexpr Color kInk = Color::Hex(0x121417);
constexpr Color kPaper = Color::Hex(0xFFFFFF);
constexpr Color kLightRim = Color::Hex(0xC9CED4);

// Tab colours after Okabe and Ito's palette for colour-blind readers, with a
// white and a black for the last two codes. The commonest codes (the low
// ones) have the simplest shapes.
const std::array<CodeLook, CodeLooks::kCount> kTable = {{
    {1, Color::Hex(0xD55E00), kInk, kInk, CodeGlyph::Dot, "vermillion dot"},
    {2, Color::Hex(0x56B4E9), kInk, kInk, CodeGlyph::Bar, "sky-blue bar"},
    {3, Color::Hex(0xF0E442), kInk, kInk, CodeGlyph::Diamond, "yellow diamond"},
    {4, Color::Hex(0x0072B2), kPaper, kInk, CodeGlyph::Pair, "blue pair of dots"},
    {5, Color::Hex(0x009E73), kInk, kInk, CodeGlyph::Ring, "green ring"},
    {6, Color::Hex(0xCC79A7), kInk, kInk, CodeGlyph::Plus, "purple plus"},
    {7, Color::Hex(0xE69F00), kInk, kInk, CodeGlyph::Cross, "orange cross"},
    {8, Color::Hex(0xF5F5F5), kInk, kInk, CodeGlyph::Bowtie, "white bow tie"},
    {9, Color::Hex(0x000000), kPaper, kLightRim, CodeGlyph::Star, "black star"},
}};

// Undoes the sRGB transfer curve, which is a straight line near black and a power curve above it.
// The clamp keeps out-of-range channels from pushing a luminance outside 0 to 1.
double Linear(float channel) {
    double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::array<CodeLook, CodeLooks::kCount>& CodeLooks::Table() { return kTable; }

// On false, look is left untouched, so callers must check the result.
bool CodeLooks::Of(std::int32_t code, CodeLook& look) {
    if (code <= 0) return false;
    // Code 10 gives index 0 and borrows the colours of code 1; code 18 gives index 8 and borrows
    // those of code 9. The name also stays that of the borrowed entry.
    look = kTable[static_cast<size_t>((code - 1) % kCount)];
    if (code > kCount) {
        look.code = code;
        look.glyph = CodeGlyph::Number;
    }
    return true;
}

double CodeLooks::Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The order of the colours does not matter. Black against white gives 1.05 / 0.05 = 21, and equal
// colours give 1; the added 0.05 also prevents a division by zero.
double CodeLooks::Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<GlyphPart> CodeLooks::Parts(CodeGlyph glyph) {
    using engine::ImageShape;
    // Marks are about 0.6 high on the 0.8 tab; triangles point up unturned.
    switch (glyph) {
        case CodeGlyph::Dot: return {{ImageShape::Circle, {0, 0}, {0.56f, 0.56f}}};
        case CodeGlyph::Bar: return {{ImageShape::RoundedRectangle, {0, 0}, {1.15f, 0.26f}}};
        case CodeGlyph::Diamond: return {{ImageShape::Diamond, {0, 0}, {0.9f, 0.58f}}};
        case CodeGlyph::Pair:
            return {{ImageShape::Circle, {-0.3f, 0}, {0.4f, 0.4f}}, {ImageShape::Circle, {0.3f, 0}, {0.4f, 0.4f}}};
        case CodeGlyph::Ring: return {{ImageShape::Ring, {0, 0}, {0.6f, 0.6f}, 0, 0.15f}};
        case CodeGlyph::Plus:
            return {{ImageShape::Rectangle, {0, 0}, {0.64f, 0.18f}}, {ImageShape::Rectangle, {0, 0}, {0.18f, 0.64f}}};
        case CodeGlyph::Cross:
            return {{ImageShape::Rectangle, {0, 0}, {0.78f, 0.17f}, 45},
                    {ImageShape::Rectangle, {0, 0}, {0.78f, 0.17f}, -45}};
        // After a quarter turn the 0.46 height lies along x, so the left triangle, centred at
        // -0.23, spans -0.46 to 0 and its tip lands on the centre.
        case CodeGlyph::Bowtie:
            // Two triangles whose tips meet in the middle.
            return {{ImageShape::Triangle, {-0.23f, 0}, {0.6f, 0.46f}, -90},
                    {ImageShape::Triangle, {0.23f, 0}, {0.6f, 0.46f}, 90}};
        // A triangle's centroid lies a third of the way up, about 0.087 below the middle of its
        // 0.52 height. The 0.085 shifts bring both centroids almost onto the tab's centre.
        case CodeGlyph::Star:
            // Two triangles about one centre: a six-pointed star.
            return {{ImageShape::Triangle, {0, 0.085f}, {0.6f, 0.52f}},
                    {ImageShape::Triangle, {0, -0.085f}, {0.6f, 0.52f}, 180}};
        case CodeGlyph::Number: return {};
    }
    return {};
}
