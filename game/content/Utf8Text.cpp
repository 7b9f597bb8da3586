#include "game/content/Utf8Text.h"

namespace {

struct Decoded {
    char32_t c;
    std::size_t size;  // bytes taken
};

constexpr char32_t kInvalid = 0xFFFD;

// The character at text[at]; an invalid or cut sequence is one byte.
Decoded DecodeAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return {b0, 1};
    std::size_t n = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (n == 0 || at + n > text.size()) return {kInvalid, 1};
    char32_t c = b0 & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {kInvalid, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return {kInvalid, 1};
    return {c, n};
}

// Where the character that ends at text[end - 1] starts: the nearest byte
// before end that is not a continuation byte, when its sequence reaches
// exactly to end; else the last byte alone.
std::size_t StartOfLast(std::string_view text, std::size_t end) {
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        std::size_t at = end - back;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        return DecodeAt(text, at).size == back ? at : end - 1;
    }
    return end - 1;
}

}  // namespace

bool Utf8Text::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::size_t Utf8Text::Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); at += DecodeAt(text, at).size) ++n;
    return n;
}

std::string_view Utf8Text::Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        Decoded d = DecodeAt(text, begin);
        if (!IsWhiteSpace(d.c)) break;
        begin += d.size;
    }
    while (end > begin) {
        std::size_t at = StartOfLast(text, end);
        if (at < begin || !IsWhiteSpace(DecodeAt(text, at).c)) break;
        end = at;
    }
    return text.substr(begin, end - begin);
}
