/*
 * Builds a PNG in memory and can save it to disk. EncodePng puts a filter byte before each row,
 * wraps the rows in a zlib stream of stored blocks, and passes header, data and end marker through
 * Chunk, which adds the length and checksum. WritePng writes those bytes to a file.
 */
#include "engine/ui/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Table-driven CRC-32, one byte per step. The final inversion is left to the caller, so a result
// can be passed back in as crc to continue over more data.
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
    // The checksum covers the type and the data but not the length, which is why those two are
    // joined in body first.
    Be32(png, Crc(body.data(), body.size()) ^ 0xffffffffu);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        // Rows are found by offset alone, so rgba must hold at least w * h * 4 bytes.
        auto row = rgba.begin() + static_cast<long>(y) * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // A stored block's length has 16 bits, so 70000 raw bytes become blocks of 65535 and 4465. The
    // pos == 0 test lets empty input still produce one final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // Stored blocks repeat their length with the bits inverted, low byte first like the length
        // itself.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 of the raw rows, filter bytes included; it closes the zlib stream, high byte first.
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

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::error_code ec;
    // The error_code overload does not throw on a filesystem error; a folder that could not be
    // made shows up as a failed open below.
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto bytes = EncodePng(width, height, rgba);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace engine
