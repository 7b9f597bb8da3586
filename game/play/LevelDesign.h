#pragma once
// The level an author is making in the editor: the pieces on the sixteen
// cells, the par, and the level's id and name; and its text for the level
// document.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/board/PieceCode.h"
#include "game/board/PlacedPiece.h"
#include "game/board/Sides.h"
#include "game/content/GameLevel.h"
#include "game/content/GameLevelContainer.h"

struct LevelDesign {
    // Side codes the editor offers: a tap on a side steps 0, 1, ..., kMaxCode, 0.
    static constexpr int kMaxCode = 9;

    std::string id = "1-1";
    std::string name = "New level";
    int par = 0;
    // Row by row: index = line * 4 + column.
    std::array<std::optional<PieceCode>, 16> cells;

    std::optional<PieceCode>& At(int line, int column) { return cells[static_cast<size_t>(line * 4 + column)]; }
    const std::optional<PieceCode>& At(int line, int column) const {
        return cells[static_cast<size_t>(line * 4 + column)];
    }
    bool Empty() const;

    // A tap on a cell with a kind chosen: an empty cell gets a piece of that
    // kind with blank sides; a piece takes that kind and keeps its codes.
    void Place(int line, int column, int kind);
    void Erase(int line, int column);
    // The next code on that side of the piece there (nothing on an empty cell).
    void CycleSide(int line, int column, Sides side);

    std::vector<PlacedPiece> Pieces() const;
    GameLevel ToGameLevel() const;
    static LevelDesign FromGameLevel(const GameLevel& level);

    // "0, 0, 0, 0 | 0, 1-1-0-0-0, ..." as the level document writes a grid.
    std::string GridText() const;
    // The whole <Level> element, ready to paste into the level document.
    std::string LevelElement() const;

    // "kind-right-down-left-up".
    static std::string CodeText(const PieceCode& code);
    // The level after the last of the document's last world ("1-1" for none).
    static std::string NextFreeId(const GameLevelContainer& document);
};
