#pragma once
// The text form of a piece in a cell: five decimal numbers joined by "-",
// the piece kind and then its RIGHT, DOWN, LEFT and UP side codes. A cell
// text of eight characters or fewer (UTF-8 characters, not bytes) is an
// empty cell.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/Sides.h"
#include "game/content/Utf8Text.h"

struct PieceCode {
    std::int32_t kind = 0;
    SideCodes sides{};

    // Longest text that still reads as an empty cell.
    static constexpr std::size_t kEmptyCellMaxLength = 8;

    static bool HoldsPiece(std::string_view cellText) { return Utf8Text::Length(cellText) > kEmptyCellMaxLength; }

    // The piece of a cell text, or none for an empty cell. Throws
    // PieceCodeError when the text is long enough for a piece but is not at
    // least five whole numbers joined by "-" (numbers after the fifth must
    // still be numbers; they are not used).
    static std::optional<PieceCode> FromCellText(std::string_view cellText);

    // The same, with the cell (and the level, when not empty) named in the error.
    static std::optional<PieceCode> FromCell(std::string_view cellText, int line, int column,
                                             std::string_view levelId = {});

    bool operator==(const PieceCode&) const = default;
};
