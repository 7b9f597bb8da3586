// quadrelle-sandbox: makes the picture of the Sandbox scene, a piece tile
// (PNG), drawn here so that it is ours and comes out the same on every run.
//
//   quadrelle-sandbox [--out DIR]     (default: the source tree's resources/)
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/PngWriter.h"

namespace {

// --- the tile: a rounded piece with four coloured sides --------------------------

struct Rgba {
    float r, g, b, a;
};

Rgba Hex(unsigned v) { return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1}; }

// Colour of the tile at a point of the unit square (y down), transparent outside.
Rgba TileAt(double x, double y) {
    const double r = 0.16;  // corner radius
    double cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return {0, 0, 0, 0};
    double dx = x - 0.5, dy = y - 0.5;
    if (dx * dx + dy * dy < 0.11 * 0.11) return Hex(0xF4F1EA);
    // A light rim and dark seams along the diagonals.
    double edge = std::min({x, y, 1 - x, 1 - y});
    if (edge < 0.05) return Hex(0xF4F1EA);
    if (std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.025) return Hex(0x1D2433);
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Hex(0xE8505B) : Hex(0x35C48B);  // right red, left green
    return dy > 0 ? Hex(0x3D8BFD) : Hex(0xF6C344);                                     // down blue, up yellow
}

std::vector<std::uint8_t> Tile(int size) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4);
    constexpr int kSub = 4;  // 4 x 4 samples per pixel smooth the edges
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Rgba c = TileAt((x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            size_t i = (static_cast<size_t>(y) * size + x) * 4;
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            px[i + 0] = a > 0 ? byte(r / a) : 0;
            px[i + 1] = a > 0 ? byte(g / a) : 0;
            px[i + 2] = a > 0 ? byte(b / a) : 0;
            px[i + 3] = byte(a / (kSub * kSub));
        }
    return px;
}

bool Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (!engine::WritePng(file, width, height, rgba)) {
        std::fprintf(stderr, "%s: cannot write %s\n", "quadrelle-sandbox", file.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The Sandbox's blip is made with the game's other sounds, by quadrelle-sounds.
    CLI::App app{"Makes the Sandbox scene's picture"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    app.add_option("--out", out, "Resources folder to write into");
    CLI11_PARSE(app, argc, argv);
    constexpr int kTile = 128;
    return Write(std::filesystem::path(out) / "Sandbox" / "Tile.png", kTile, kTile, Tile(kTile)) ? 0 : 1;
}
