#pragma once
// Reading the decimal integers that saved texts hold ("Stars", "unlockWorld").
#include <charconv>
#include <optional>
#include <string_view>

namespace Tarn::LevelManager {

// A whole decimal integer with an optional sign and nothing else around it.
inline std::optional<int> ParseDecimal(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace Tarn::LevelManager
