/*
 * Holds a level being edited as sixteen optional pieces and turns it into the other forms the
 * program uses: a piece list, a GameLevel for the board, and XML text for the level document. The
 * edits change cells in place, while the conversions only read them. GridText is the common form:
 * both ToGameLevel and LevelElement write the pieces through it, so a change to its format reaches
 * the board as well as the copied text.
 */
#include "game/play/LevelDesign.h"

#include <charconv>

bool LevelDesign::Empty() const {
    for (auto& c : cells)
        if (c) return false;
    return true;
}

void LevelDesign::Place(int line, int column, int kind) {
    auto& cell = At(line, column);
    if (!cell) cell = PieceCode{};
    cell->kind = kind;
}

void LevelDesign::Erase(int line, int column) { At(line, column).reset(); }

void LevelDesign::CycleSide(int line, int column, Sides side) {
    auto& cell = At(line, column);
    if (!cell) return;
    auto& code = cell->sides[static_cast<size_t>(SideIndex(side))];
    // Codes outside 0 to kMaxCode also go to 0: 3 becomes 4, while 9, 12 and -1 become 0.
    code = code >= kMaxCode || code < 0 ? 0 : code + 1;
}

std::vector<PlacedPiece> LevelDesign::Pieces() const {
    std::vector<PlacedPiece> pieces;
    for (int line = 0; line < 4; ++line)
        for (int column = 0; column < 4; ++column)
            if (auto& c = At(line, column)) pieces.push_back({line, column, *c});
    return pieces;
}

GameLevel LevelDesign::ToGameLevel() const {
    GameLevel level;
    level.ID = id;
    level.Name = name;
    level.Moves = par;
    level.SetXmlGrid(GridText());
    return level;
}

LevelDesign LevelDesign::FromGameLevel(const GameLevel& level) {
    LevelDesign design;
    design.id = level.ID;
    design.name = level.Name;
    design.par = level.Moves;
    // A level without a grid gives an empty board but keeps its id, name and par.
    if (level.Grid)
        for (int line = 0; line < 4; ++line)
            for (int column = 0; column < 4; ++column)
                design.At(line, column) = PieceCode::FromCell((*level.Grid)[line][column], line, column, level.ID);
    return design;
}

std::string LevelDesign::CodeText(const PieceCode& code) {
    std::string text = std::to_string(code.kind);
    for (auto side : code.sides) text += "-" + std::to_string(side);
    return text;
}

std::string LevelDesign::GridText() const {
    std::string text;
    for (int line = 0; line < 4; ++line) {
        if (line) text += " | ";
        for (int column = 0; column < 4; ++column) {
            if (column) text += ", ";
            auto& c = At(line, column);
            text += c ? CodeText(*c) : "0";
        }
    }
    return text;
}

namespace {
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// World and level numbers of an id "W-L", or none.
std::optional<std::pair<int, int>> Numbers(const std::string& id) {
    auto dash = id.find('-');
    if (dash == std::string::npos) return std::nullopt;
    int w = 0, l = 0;
    auto [e1, r1] = std::from_chars(id.data(), id.data() + dash, w);
    auto [e2, r2] = std::from_chars(id.data() + dash + 1, id.data() + id.size(), l);
    // Each number must fill its part completely, so "1-2b" and "1-2-3" give none.
    if (r1 != std::errc{} || r2 != std::errc{} || e1 != id.data() + dash || e2 != id.data() + id.size())
        return std::nullopt;
    if (w < 1 || l < 1) return std::nullopt;
    return std::pair{w, l};
}
}  // namespace

std::string LevelDesign::LevelElement() const {
    return "<Level id=\"" + Escaped(id) + "\" tutorial=\"false\">\n  <name>" + Escaped(name) + "</name> <moves>" +
           std::to_string(par) + "</moves>\n  <grid>" + GridText() + "</grid>\n</Level>\n";
}

std::string LevelDesign::NextFreeId(const GameLevelContainer& document) {
    int world = 0, level = 0;
    for (auto& l : document.Levels.value_or(std::vector<GameLevel>{})) {
        auto n = Numbers(l.ID);
        if (!n) continue;
        // A higher world restarts the level count, so the entries may come in any order: 1-12,
        // 2-3, 2-1 gives 2-4.
        if (n->first > world) world = n->first, level = 0;
        if (n->first == world && n->second > level) level = n->second;
    }
    return world == 0 ? "1-1" : std::to_string(world) + "-" + std::to_string(level + 1);
}
