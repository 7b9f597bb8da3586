#pragma once
// UTF-8 text as the level document's grid cells are read: lengths count
// characters (code points), and the white space trimmed around a cell is
// Unicode's (the White_Space property: ASCII blanks and line breaks,
// U+0085, no-break spaces, the U+2000 spaces, line and paragraph
// separators, the ideographic space). A byte that is not part of a valid
// UTF-8 sequence counts as one character and is never white space.
#include <cstddef>
#include <string_view>

struct Utf8Text {
    static std::size_t Length(std::string_view text);
    static std::string_view Trim(std::string_view text);
    static bool IsWhiteSpace(char32_t c);
};
