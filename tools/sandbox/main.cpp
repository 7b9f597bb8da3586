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
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// --- PNG, written with stored (uncompressed) deflate blocks ----------------------

std::uint32_t Crc(const std::uint8_t* data, size_t n, std::uint32_t crc = 0xffffffffu) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, Crc(body.data(), body.size()) ^ 0xffffffffu);
}

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + static_cast<long>(y) * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (auto byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(w));
    Be32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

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
    return dy > 0 ? Hex(0x3D8BFD) : Hex(0xF6C344);                                    // down blue, up yellow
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

bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "quadrelle-sandbox: cannot write %s\n", file.string().c_str());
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
    return Write(std::filesystem::path(out) / "Sandbox" / "Tile.png", EncodePng(kTile, kTile, Tile(kTile))) ? 0 : 1;
}
