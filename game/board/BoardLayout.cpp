/*
 * Builds the piece list from a level's cell texts, skipping cells that yield no code, and lays a
 * piece list out as a table of side codes.
 */
#include "game/board/BoardLayout.h"

std::vector<PlacedPiece> BoardLayout::Pieces(const CellTexts& cells, std::string_view levelId) {
    std::vector<PlacedPiece> pieces;
    for (int line = 0; line < 4; ++line)
        for (int column = 0; column < 4; ++column)
            if (auto code = PieceCode::FromCell(cells[line][column], line, column, levelId))
                pieces.push_back({line, column, *code});
    return pieces;
}

CodeTable BoardLayout::Codes(const std::vector<PlacedPiece>& pieces) {
    CodeTable table{};
    for (auto& p : pieces) table[p.line][p.column] = p.code.sides;
    return table;
}
