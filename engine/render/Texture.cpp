/*
 * Learns a picture's size from the first 24 bytes of its PNG file, without decoding any pixels.
 * LoadFromFile makes a Texture only when that header check succeeds.
 */
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

bool Texture::ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height (big-endian).
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> b{};
    // A file shorter than 24 bytes fails here.
    if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return false;
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (int i = 0; i < 8; ++i)
        if (b[i] != kSig[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    // Bytes 0, 0, 2, 208 give 2 * 256 + 208 = 720. Widening before the shift keeps a high first
    // byte out of an int's sign bit.
    auto be32 = [&](int at) {
        return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
               std::uint32_t(b[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    // Sides from 1 to 65536 pass, so the casts to int fit. The outputs stay untouched on every
    // failure.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file, const std::string& path) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        Log::Error("texture " + path + ": " + file.string() + " is not a readable PNG file");
        return nullptr;
    }
    return std::make_shared<Texture>(path, file, w, h);
}

}  // namespace engine
