#pragma once
// Encodes 8-bit RGBA pixels (rows from the top) as a PNG file's bytes. The
// image data is stored uncompressed, so the same pixels always give the
// same bytes; tools use it for the pictures they draw.
#include <cstdint>
#include <vector>

namespace engine {

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
