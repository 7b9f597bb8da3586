#include "game/save/SaveText.h"

namespace {

// The non-empty pieces of text between the separators.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(sep, start);
        size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) out.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + sep.size();
    }
    return out;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string SaveText::Refusal(Part part, std::string_view text) {
    if (text.empty()) return "must not be empty";
    for (std::string_view sep : {kEnd, kPair})
        if (text.find(sep) != std::string_view::npos) return "must not contain \"" + std::string(sep) + "\"";
    // The separators start and end with '%': a "%;" or "%=" before one, or a
    // ";%" after "%=%", makes a separator of its own one character early.
    if (part == Part::Name) {
        for (std::string_view end : {"%;", "%="})
            if (EndsWith(text, end)) return "must not end with \"" + std::string(end) + "\"";
        return {};
    }
    if (text == ";") return "must not be \";\"";
    if (text.substr(0, 2) == ";%") return "must not start with \";%\"";
    if (EndsWith(text, "%;")) return "must not end with \"%;\"";
    return {};
}

std::string SaveText::Refusal(std::string_view name, std::string_view value) {
    if (auto why = Refusal(Part::Name, name); !why.empty()) return "the name " + why;
    if (auto why = Refusal(Part::Value, value); !why.empty()) return "the value " + why;
    return {};
}

std::string SaveText::Build(const Entries& entries) {
    std::string out;
    for (auto& [name, value] : entries) {
        out += name;
        out += kPair;
        out += value;
        out += kEnd;
    }
    return out;
}

SaveText::Read SaveText::Parse(std::string_view text) {
    Read read;
    for (auto piece : Split(text, kEnd)) {
        auto parts = Split(piece, kPair);
        if (parts.size() != 2) ++read.flaws;
        if (parts.size() < 2) continue;
        // What the form cannot hold (a text cut short after its last
        // separator) would not come back from the next write.
        if (!CanHold(parts[0], parts[1])) {
            ++read.flaws;
            continue;
        }
        read.entries.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return read;
}
