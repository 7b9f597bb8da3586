#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "game/board/CodeLook.h"

namespace {

using engine::Color;

// sRGB to linear light, the colour seen by a viewer with a full dichromacy
// (the severity-1 matrices of Machado, Oliveira and Fernandes, 2009), and
// CIELAB for the difference a viewer perceives.
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec3 LinearRgb(Color c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

struct Vision {
    const char* name;
    Mat3 m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Vec3 Seen(const Vision& v, Color c) {
    Vec3 in = LinearRgb(c), out{};
    for (int i = 0; i < 3; ++i) {
        double s = 0;
        for (int j = 0; j < 3; ++j) s += v.m[i][j] * in[j];
        out[i] = std::clamp(s, 0.0, 1.0);
    }
    return out;
}

Vec3 Lab(Vec3 rgb) {
    double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(Vec3 a, Vec3 b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

std::string Name(const CodeLook& l) { return std::to_string(l.code) + " (" + l.name + ")"; }

TEST(CodeLooks, MarksStandOutFromTheirTabAtAContrastOfAtLeast4_5) {
    for (const CodeLook& look : CodeLooks::Table())
        EXPECT_GE(CodeLooks::Contrast(look.mark, look.tab), 4.5) << Name(look);
}

TEST(CodeLooks, ContrastFiguresMatchTheReferenceValues) {
    // Black on white is 21:1, a colour on itself 1:1, and the ratio is symmetric.
    EXPECT_NEAR(CodeLooks::Contrast(Color::Black(), Color::White()), 21.0, 1e-9);
    EXPECT_NEAR(CodeLooks::Contrast(Color::Hex(0x777777), Color::Hex(0x777777)), 1.0, 1e-9);
    EXPECT_NEAR(CodeLooks::Contrast(Color::Hex(0x767676), Color::White()), 4.54, 0.01);
    EXPECT_NEAR(CodeLooks::Contrast(Color::White(), Color::Hex(0x767676)), 4.54, 0.01);
}

TEST(CodeLooks, TabColoursStayApartForTheCommonColourVisionDeficiencies) {
    // A difference of 15 in CIELAB is plainly seen side by side.
    constexpr double kClearlyDistinct = 15;
    const auto& table = CodeLooks::Table();
    for (const Vision& v : kVisions)
        for (size_t i = 0; i < table.size(); ++i)
            for (size_t j = i + 1; j < table.size(); ++j) {
                double d = DeltaE(Lab(Seen(v, table[i].tab)), Lab(Seen(v, table[j].tab)));
                EXPECT_GE(d, kClearlyDistinct) << v.name << ": " << Name(table[i]) << " and " << Name(table[j]);
            }
}

TEST(CodeLooks, EveryCodeHasAShapeOfItsOwnThatAHalfTurnLeavesAlike) {
    std::set<CodeGlyph> seen;
    int code = 0;
    for (const CodeLook& look : CodeLooks::Table()) {
        EXPECT_EQ(look.code, ++code) << "the table is in code order";
        EXPECT_TRUE(seen.insert(look.glyph).second) << Name(look) << " shares its shape";
        auto parts = CodeLooks::Parts(look.glyph);
        ASSERT_FALSE(parts.empty()) << Name(look);
        ASSERT_LE(parts.size(), size_t{CodeLooks::kMaxParts}) << Name(look);
        for (const GlyphPart& p : parts) {
            // Inside the tab with a margin, whatever the part's turn.
            float c = std::fabs(std::cos(p.turn * engine::kDeg2Rad)),
                  sn = std::fabs(std::sin(p.turn * engine::kDeg2Rad));
            float rx = c * p.size.x / 2 + sn * p.size.y / 2, ry = sn * p.size.x / 2 + c * p.size.y / 2;
            EXPECT_LE(std::fabs(p.at.x) + rx, CodeLooks::kTabSize.x / 2 - 0.05f) << Name(look);
            EXPECT_LE(std::fabs(p.at.y) + ry, CodeLooks::kTabSize.y / 2 - 0.05f) << Name(look);
            // Two linked tabs face each other turned by half a turn when one
            // piece was turned: the shape must map onto itself.
            // Shapes other than triangles look the same turned by half a turn
            // about their own centre; so a part is kept when the part at the
            // mirrored place is alike.
            const bool selfSymmetric = p.shape != engine::ImageShape::Triangle;
            bool symmetric = false;
            for (const GlyphPart& q : parts) {
                float turned = std::fmod(p.turn + 180 + 360, 360.f), other = std::fmod(q.turn + 360, 360.f);
                if (q.shape == p.shape && q.at.x == -p.at.x && q.at.y == -p.at.y && q.size == p.size &&
                    (selfSymmetric ? std::fabs(std::fmod(turned - other + 360, 180.f)) < 0.01f
                                   : std::fabs(turned - other) < 0.01f))
                    symmetric = true;
            }
            EXPECT_TRUE(symmetric) << Name(look) << " changes under a half turn";
        }
    }
    EXPECT_TRUE(CodeLooks::Parts(CodeGlyph::Number).empty());
}

TEST(CodeLooks, BlankCodesHaveNoLookAndLargerOnesCycleTheColours) {
    CodeLook look{};
    EXPECT_FALSE(CodeLooks::Of(0, look));
    EXPECT_FALSE(CodeLooks::Of(-4, look));
    ASSERT_TRUE(CodeLooks::Of(4, look));
    EXPECT_EQ(look.glyph, CodeGlyph::Pair);
    ASSERT_TRUE(CodeLooks::Of(CodeLooks::kCount + 4, look));
    EXPECT_EQ(look.code, CodeLooks::kCount + 4);
    EXPECT_EQ(look.glyph, CodeGlyph::Number);
    EXPECT_EQ(look.tab, CodeLooks::Table()[3].tab);
}

}  // namespace
