/*
 * Interprets the two packed texts of a level: its id and its grid. World and Level parse ID anew
 * at each call, so a malformed id shows up only when one of them is called. SetXmlGrid cuts the
 * text into rows and then cells, and stores copies.
 */
#include "game/content/GameLevel.h"

#include <charconv>
#include <vector>

#include "game/content/LevelDocumentError.h"
#include "game/content/Utf8Text.h"

namespace {

// Empty parts count: "a,,b" gives three parts and an empty text gives one. The parts are views
// into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::int32_t IdPart(const std::string& id, bool first) {
    auto dash = id.find('-');
    // Cuts at the first dash, "2-5" into "2" and "5"; without a dash the part stays empty and is
    // refused below.
    std::string_view part = dash == std::string::npos ? std::string_view{}
                            : first                   ? std::string_view(id).substr(0, dash)
                                                      : std::string_view(id).substr(dash + 1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops quietly at the first foreign character, so the end check is what refuses
    // "5a"; a number beyond 32 bits comes back in ec.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size())
        throw LevelDocumentError("level id \"" + id + "\" is not of the form world-level, e.g. \"2-5\"");
    return value;
}

}  // namespace

std::int32_t GameLevel::World() const { return IdPart(ID, true); }
std::int32_t GameLevel::Level() const { return IdPart(ID, false); }

void GameLevel::SetXmlGrid(std::string_view text) {
    auto rows = Split(text, '|');
    if (rows.size() < 4)
        throw LevelDocumentError("the grid has " + std::to_string(rows.size()) +
                                 " rows; it needs four, separated by \"|\"");
    // Filled aside and moved in at the end, so a throw leaves the old Grid as it was.
    CellTexts cells;
    for (int line = 0; line < 4; ++line) {
        auto row = Split(rows[line], ',');
        if (row.size() < 4)
            throw LevelDocumentError("row " + std::to_string(line + 1) + " of the grid has " +
                                     std::to_string(row.size()) + " cells; it needs four, separated by \",\"");
        for (int column = 0; column < 4; ++column) cells[line][column] = std::string(Utf8Text::Trim(row[column]));
    }
    Grid = std::move(cells);
}
