#pragma once
// Encodes 8-bit RGBA pixels (rows from the top) as a PNG file's bytes. The
// image data is stored uncompressed, so the same pixels always give the
// same bytes; tools use it for the pictures they draw.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// Encodes and writes the file, making its folder; false when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
