#pragma once
// A level's cell texts read as pieces, the way the board builds them.
#include <string_view>
#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/PlacedPiece.h"
#include "game/content/GameLevel.h"

struct BoardLayout {
    // The pieces, row by row. Throws PieceCodeError naming the first cell
    // that is not a piece code.
    static std::vector<PlacedPiece> Pieces(const CellTexts& cells, std::string_view levelId = {});
    // The side codes of the pieces, by cell.
    static CodeTable Codes(const std::vector<PlacedPiece>& pieces);
};
