// quadrelle-pictures: draws the worlds' background pictures (PNG), so that
// they are ours and come out the same on every run.
//
//   quadrelle-pictures [--out DIR]     (default: the source tree's resources/)
//
// World w's picture is Cenario/Backgrounds/Fase<w + 1>: a dark gradient in
// the colours of the world's region on the level map (LevelSelectArt's
// themes, so map and level look of one piece), a few soft, tilted squares
// drifting around the board's frame and a scatter of faint lights. The board
// covers the middle, so the picture stays quiet. The bonus world uses the
// bonus region's colours.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/PngWriter.h"
#include "game/scenes/LevelSelectArt.h"

namespace {

constexpr int kWidth = 180, kHeight = 320;  // a quarter of the 720 x 1280 screen, stretched smoothly
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A square drifting in the picture; position and size in screen pixels (y down).
struct Quad {
    double x, y, size, turn, alpha;
};

struct World {
    int number;
    Rgb top, bottom, glow, accent, light;
    unsigned seed;
};

Rgb FromColor(engine::Color c) { return {c.r, c.g, c.b}; }

// The picture's colours from a map theme: its deep colour darkened for the
// gradient, its rim for the glow, its light colours for the shapes.
World FromTheme(int number, const LevelSelectArt::Theme& t) {
    const Rgb black{0, 0, 0};
    return {number,
            Mix(FromColor(t.dark), black, 0.7),
            Mix(FromColor(t.dark), black, 0.88),
            Mix(FromColor(t.rim), black, 0.35),
            FromColor(t.light),
            FromColor(t.ground),
            977u * static_cast<unsigned>(number)};
}

// Where the squares sit: around the top and the bottom, clear of the controls' middle.
const Quad kQuads[] = {
    {70, 210, 110, 18, 0.10},   {640, 250, 150, -14, 0.08}, {520, 60, 60, 32, 0.07},  {210, 40, 44, -25, 0.06},
    {90, 1130, 160, -20, 0.09}, {600, 1060, 90, 24, 0.10},  {360, 1220, 70, 8, 0.07}, {700, 1220, 120, 40, 0.06},
    {20, 640, 90, 30, 0.05},    {700, 700, 80, -35, 0.05},
};

// The numbered worlds and, after them, the bonus world.
constexpr int kWorldCount = 5;
std::vector<World> Worlds() {
    std::vector<World> worlds;
    for (int w = 1; w <= kWorldCount; ++w) worlds.push_back(FromTheme(w, LevelSelectArt::WorldTheme(w)));
    worlds.push_back(FromTheme(kWorldCount + 1, LevelSelectArt::BonusTheme()));
    return worlds;
}

// Faint round lights, placed by the world's seed, clear of the board.
struct Light {
    double x, y, radius, alpha;
};
std::vector<Light> Lights(const World& w) {
    std::vector<Light> lights;
    unsigned s = w.seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
    };
    while (lights.size() < 18) {
        double x = next() * 720, y = next() * 1280;
        if (y > 300 && y < 990 && x > 20 && x < 700) continue;  // behind the board
        lights.push_back({x, y, 3 + next() * 9, 0.05 + next() * 0.12});
    }
    return lights;
}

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

Rgb PixelAt(const World& w, const std::vector<Light>& lights, double x, double y) {  // screen pixels, y down
    Rgb c = Mix(w.top, w.bottom, y / 1280.0);
    // A soft light behind the counter.
    double gx = (x - 360) / 420, gy = (y - 180) / 300;
    c = Mix(c, w.glow, 0.35 * std::exp(-(gx * gx + gy * gy) * 2.2));
    for (const Quad& q : kQuads)
        if (InQuad(q, x, y)) c = Mix(c, w.accent, q.alpha);
    for (const Light& l : lights) {
        double d = std::hypot(x - l.x, y - l.y);
        if (d < l.radius) c = Mix(c, w.light, l.alpha * (1 - d / l.radius * 0.5));
    }
    return c;
}

std::vector<std::uint8_t> Picture(const World& w) {
    const auto lights = Lights(w);
    std::vector<std::uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
    constexpr int kSub = 3;
    const double scale = 720.0 / kWidth;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Rgb c = PixelAt(w, lights, (x + (sx + 0.5) / kSub) * scale, (y + (sy + 0.5) / kSub) * scale);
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
    for (const World& w : Worlds()) {
        auto file =
            std::filesystem::path(out) / "Cenario" / "Backgrounds" / ("Fase" + std::to_string(w.number + 1) + ".png");
        ok = Write(file, kWidth, kHeight, Picture(w)) && ok;
    }
    return ok ? 0 : 1;
}
