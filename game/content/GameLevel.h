#pragma once
// One level of the level document: its id, par, tutorial flag and the cell
// texts of its 4 x 4 board.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The cell texts of a board, [line][column]; line 0 is the top row.
using CellTexts = std::array<std::array<std::string, 4>, 4>;

class GameLevel {
public:
    // "W-L": the world and the level number in decimal, e.g. "2-5".
    std::string ID;
    // A free label; nothing in the game reads it.
    std::string Name;
    // The par; the player may make Moves + 8 interactions.
    std::int32_t Moves = 0;
    // Filled from the document's grid text; none when the level has no grid.
    std::optional<CellTexts> Grid;
    bool HasTutorial = false;

    // The numbers before and after the "-" of ID. Throws LevelDocumentError
    // when ID is not of that form.
    std::int32_t World() const;
    std::int32_t Level() const;

    // Rebuilds Grid from its text form: four rows separated by "|", each of
    // four cells separated by ","; white space around a cell is dropped, rows
    // and cells after the fourth are ignored. Throws LevelDocumentError (with
    // the row at fault) when there are fewer than four rows or cells in a row.
    void SetXmlGrid(std::string_view text);
};
