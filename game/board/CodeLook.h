#pragma once
// How each side code looks on a side marker: the tab's colour, the colour of
// the mark drawn on it and the mark's shape. One table, so a code looks the
// same wherever it is drawn (the board, the tutorials, the editor).
//
// The tab colours are a palette chosen to stay apart for the common
// colour-vision deficiencies; the marks are shapes that read without colour
// (a grayscale screen still tells every code) and without counting. Every
// shape looks the same after a half turn, so two linked tabs always show the
// same mark whichever way their pieces were turned.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

enum class CodeGlyph { Dot, Bar, Diamond, Pair, Ring, Plus, Cross, Bowtie, Star, Number };

struct CodeLook {
    std::int32_t code;
    engine::Color tab;
    engine::Color mark;
    // Drawn around the tab where the tab alone would melt into the board or
    // a body plate.
    engine::Color rim;
    CodeGlyph glyph;
    const char* name;  // for authors and test messages
};

// One filled shape of a mark, in the tab's local units (the tab is
// CodeLooks::kTabSize, its long side along x).
struct GlyphPart {
    engine::ImageShape shape;
    engine::Vector2 at;
    engine::Vector2 size;
    float turn = 0;       // degrees
    float thickness = 0;  // rings
};

struct CodeLooks {
    // Codes 1 to kCount have a shape of their own.
    static constexpr int kCount = 9;

    static constexpr engine::Vector2 kTabSize{2.1f, 0.8f};
    static constexpr int kMaxParts = 2;

    static const std::array<CodeLook, kCount>& Table();

    // The shapes that draw a glyph (none for Number: the marker writes the
    // code instead); at most kMaxParts.
    static std::vector<GlyphPart> Parts(CodeGlyph glyph);

    // The look of a code: its table entry for 1 to kCount; larger codes take
    // the colours of code ((code - 1) mod kCount) + 1 and show their number.
    // Code 0 and below (blank) have none.
    static bool Of(std::int32_t code, CodeLook& look);

    // Relative luminance of a colour (sRGB, 0 to 1) and the contrast ratio of
    // two colours (1 to 21), as used for text legibility.
    static double Luminance(engine::Color c);
    static double Contrast(engine::Color a, engine::Color b);
};
