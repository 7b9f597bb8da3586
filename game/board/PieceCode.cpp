/*
 * Parses the cell text of a piece into its kind and four side codes. FromCellText first sorts out
 * empty cells, then cuts the text at each dash and hands the parts to ParseNumber; FromCell wraps
 * it to add the place to an error.
 */
#include "game/board/PieceCode.h"

#include <charconv>
#include <vector>

#include "game/board/PieceCodeError.h"

namespace {

// The whole part must be used up, so "12a", "+5" and an empty part are refused, as is a number too
// large for 32 bits. No minus sign can arrive, since the caller splits at dashes.
std::int32_t ParseNumber(std::string_view part, std::string_view whole) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size())
        throw PieceCodeError("\"" + std::string(whole) + "\" is not a piece code: \"" + std::string(part) +
                             "\" is not a whole number from 0 to 2147483647");
    return value;
}

}  // namespace

std::optional<PieceCode> PieceCode::FromCellText(std::string_view cellText) {
    if (!HoldsPiece(cellText)) return std::nullopt;
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    // "3-1-0-2-0" gives kind 3 and sides 1, 0, 2, 0. A trailing dash leaves an empty last part,
    // which ParseNumber refuses.
    while (true) {
        std::size_t dash = cellText.find('-', start);
        numbers.push_back(
            ParseNumber(cellText.substr(start, dash == std::string_view::npos ? dash : dash - start), cellText));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (numbers.size() < 5)
        throw PieceCodeError("\"" + std::string(cellText) + "\" is not a piece code: it has " +
                             std::to_string(numbers.size()) +
                             " numbers, a piece needs five (kind, then the RIGHT, DOWN, LEFT and UP codes)");
    PieceCode code;
    code.kind = numbers[0];
    for (int i = 0; i < 4; ++i) code.sides[i] = numbers[i + 1];
    return code;
}

std::optional<PieceCode> PieceCode::FromCell(std::string_view cellText, int line, int column,
                                             std::string_view levelId) {
    try {
        return FromCellText(cellText);
    } catch (const PieceCodeError& e) {
        // Only the message changes; the error type stays the same for callers.
        std::string where = "cell (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
        if (!levelId.empty()) where = "level \"" + std::string(levelId) + "\", " + where;
        throw PieceCodeError(where + ": " + e.what());
    }
}
