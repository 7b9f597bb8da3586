// quadrelle-pictures: draws the worlds' background pictures (PNG), so that
// they are ours and come out the same on every run.
//
//   quadrelle-pictures [--out DIR]     (default: the source tree's resources/)
//
// World w's picture is Cenario/Backgrounds/Fase<w + 1>: a dark gradient in
// the world's colours with a few soft, tilted squares drifting around the
// board's frame. The board covers the middle, so the picture stays quiet.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/PngWriter.h"

namespace {

constexpr int kWidth = 180, kHeight = 320;  // a quarter of the 720 x 1280 screen, stretched smoothly
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A square drifting in the picture; position and size in screen pixels (y down).
struct Quad {
    double x, y, size, turn, alpha;
};

struct World {
    int number;
    unsigned top, bottom, glow, accent;
};

// Where the squares sit: around the top and the bottom, clear of the controls' middle.
const Quad kQuads[] = {
    {70, 210, 110, 18, 0.10},  {640, 250, 150, -14, 0.08}, {520, 60, 60, 32, 0.07},   {210, 40, 44, -25, 0.06},
    {90, 1130, 160, -20, 0.09}, {600, 1060, 90, 24, 0.10}, {360, 1220, 70, 8, 0.07},  {700, 1220, 120, 40, 0.06},
    {20, 640, 90, 30, 0.05},    {700, 700, 80, -35, 0.05},
};

const World kWorlds[] = {
    {1, 0x1C2E40, 0x0D1620, 0x2A5A78, 0x48C9B0},
    {2, 0x2E2142, 0x120C1E, 0x5B3A78, 0xF5B041},
    {3, 0x17332C, 0x0A1713, 0x2E6B58, 0x82E0AA},
    {4, 0x3A1F26, 0x170B0F, 0x7A3945, 0xF8C471},
    {5, 0x1B1F3B, 0x0A0C1A, 0x3B3F78, 0xD6EAF8},
};

// Inside a rounded square of side s turned by `turn` degrees around (x, y)?
bool InQuad(const Quad& q, double px, double py) {
    double a = q.turn * kPi / 180, c = std::cos(a), s = std::sin(a);
    double dx = px - q.x, dy = py - q.y;
    double u = std::fabs(c * dx + s * dy), v = std::fabs(-s * dx + c * dy);
    double half = q.size / 2, r = q.size * 0.18;
    if (u > half || v > half) return false;
    double cu = std::max(u - (half - r), 0.0), cv = std::max(v - (half - r), 0.0);
    return cu * cu + cv * cv <= r * r;
}

Rgb PixelAt(const World& w, double x, double y) {  // screen pixels, y down
    Rgb c = Mix(Hex(w.top), Hex(w.bottom), y / 1280.0);
    // A soft light behind the counter.
    double gx = (x - 360) / 420, gy = (y - 180) / 300;
    c = Mix(c, Hex(w.glow), 0.35 * std::exp(-(gx * gx + gy * gy) * 2.2));
    for (const Quad& q : kQuads)
        if (InQuad(q, x, y)) c = Mix(c, Hex(w.accent), q.alpha);
    return c;
}

std::vector<std::uint8_t> Picture(const World& w) {
    std::vector<std::uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
    constexpr int kSub = 3;
    const double scale = 720.0 / kWidth;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Rgb c = PixelAt(w, (x + (sx + 0.5) / kSub) * scale, (y + (sy + 0.5) / kSub) * scale);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v / (kSub * kSub), 0.0, 1.0) * 255));
            };
            size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
            px[i + 0] = byte(sum.r);
            px[i + 1] = byte(sum.g);
            px[i + 2] = byte(sum.b);
            px[i + 3] = 255;
        }
    return px;
}

bool Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (!engine::WritePng(file, width, height, rgba)) {
        std::fprintf(stderr, "%s: cannot write %s\n", "quadrelle-pictures", file.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the worlds' background pictures"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    app.add_option("--out", out, "Resources folder to write into");
    CLI11_PARSE(app, argc, argv);
    bool ok = true;
    for (const World& w : kWorlds) {
        auto file = std::filesystem::path(out) / "Cenario" / "Backgrounds" / ("Fase" + std::to_string(w.number + 1) + ".png");
        ok = Write(file, kWidth, kHeight, Picture(w)) && ok;
    }
    return ok ? 0 : 1;
}
