#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/PieceCode.h"
#include "game/board/PieceCodeError.h"

namespace {

// Builds a table from ((line, column), codes) entries. Cells not listed stay empty, which is
// different from a piece whose four codes are 0, and a cell listed twice keeps the later codes.
CodeTable Board(std::initializer_list<std::pair<std::pair<int, int>, SideCodes>> pieces) {
    CodeTable t{};
    for (auto& [cell, codes] : pieces) t[cell.first][cell.second] = codes;
    return t;
}

TEST(LinkRule, NeighboursMustShowTheSameCodeOnTheTouchingSide) {
    // (1,1) RIGHT 2 faces (1,2) LEFT 2.
    auto linked = Board({{{1, 1}, {2, 0, 0, 0}}, {{1, 2}, {0, 0, 2, 0}}});
    EXPECT_TRUE(BoardRules::SquarePasses(linked, *linked[1][1], 1, 1));
    EXPECT_TRUE(BoardRules::SquarePasses(linked, *linked[1][2], 1, 2));
    EXPECT_TRUE(BoardRules::BoardPasses(linked));

    // Code 2 now meets code 3. Both sides are non-blank, so the mismatch fails each of the two
    // pieces, not just one.
    auto mismatched = Board({{{1, 1}, {2, 0, 0, 0}}, {{1, 2}, {0, 0, 3, 0}}});
    EXPECT_FALSE(BoardRules::SquarePasses(mismatched, *mismatched[1][1], 1, 1));
    EXPECT_FALSE(BoardRules::SquarePasses(mismatched, *mismatched[1][2], 1, 2));
    EXPECT_FALSE(BoardRules::BoardPasses(mismatched));
}

TEST(LinkRule, FacingCodesComeFromTheTouchingSideOfEachNeighbour) {
    auto t = Board({{{1, 1}, {0, 0, 0, 0}},
                    {{1, 2}, {9, 9, 5, 9}},    // LEFT 5 touches our RIGHT
                    {{2, 1}, {9, 9, 9, 6}},    // UP 6 touches our DOWN
                    {{1, 0}, {7, 9, 9, 9}},    // RIGHT 7 touches our LEFT
                    {{0, 1}, {9, 8, 9, 9}}});  // DOWN 8 touches our UP
    // The 9s are decoys: one of them in the result would mean that a wrong side of a neighbour was
    // read.
    EXPECT_EQ(BoardRules::FacingCodes(t, 1, 1), (SideCodes{5, 6, 7, 8}));
    // Off the board and empty cells face 0.
    EXPECT_EQ(BoardRules::FacingCodes(t, 0, 0), (SideCodes{9, 9, 0, 0}));
    // The neighbours of (3, 3) are two empty cells and two places off the board, so all four sides
    // face 0.
    EXPECT_EQ(BoardRules::FacingCodes(t, 3, 3), (SideCodes{0, 0, 0, 0}));
}

struct SquareCase {
    const char* name;
    CodeTable board;
    // The cell to judge. It must hold a piece in the board of its case, because the loop below
    // dereferences it without a check.
    int line, column;
    bool passes;
};

TEST(LinkRule, EdgesBlanksAndEmptyNeighbours) {
    const SquareCase cases[] = {
        {"non-blank RIGHT on the right edge", Board({{{0, 3}, {1, 0, 0, 0}}}), 0, 3, false},
        {"blank RIGHT on the right edge", Board({{{0, 3}, {0, 0, 0, 0}}}), 0, 3, true},
        {"non-blank UP on the top edge", Board({{{0, 1}, {0, 0, 0, 4}}}), 0, 1, false},
        {"non-blank DOWN on the bottom edge", Board({{{3, 1}, {0, 5, 0, 0}}}), 3, 1, false},
        {"non-blank LEFT on the left edge", Board({{{2, 0}, {0, 0, 6, 0}}}), 2, 0, false},
        {"non-blank side facing an empty cell", Board({{{1, 1}, {3, 0, 0, 0}}}), 1, 1, false},
        {"all blank always passes", Board({{{1, 1}, {0, 0, 0, 0}}, {{1, 2}, {0, 0, 4, 0}}}), 1, 1, true},
        {"blank side facing a non-blank one passes itself", Board({{{1, 1}, {0, 0, 0, 0}}, {{1, 2}, {0, 0, 4, 0}}}), 1,
         1, true},
        {"...but the non-blank neighbour fails", Board({{{1, 1}, {0, 0, 0, 0}}, {{1, 2}, {0, 0, 4, 0}}}), 1, 2, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(BoardRules::SquarePasses(c.board, *c.board[c.line][c.column], c.line, c.column), c.passes) << c.name;
}

TEST(LinkRule, WholeBoard) {
    EXPECT_TRUE(BoardRules::BoardPasses(CodeTable{})) << "a board without pieces is solved";
    EXPECT_TRUE(BoardRules::BoardPasses(Board({{{0, 0}, {0, 0, 0, 0}}, {{3, 3}, {0, 0, 0, 0}}})))
        << "pieces with blank sides only";
    // RIGHT 0 next to LEFT 4: the first passes, the second fails.
    EXPECT_FALSE(BoardRules::BoardPasses(Board({{{1, 1}, {0, 0, 0, 0}}, {{1, 2}, {0, 0, 4, 0}}})));
    // A 2 x 2 block linked all round.
    EXPECT_TRUE(BoardRules::BoardPasses(
        Board({{{1, 1}, {1, 2, 0, 0}}, {{1, 2}, {0, 3, 1, 0}}, {{2, 1}, {4, 0, 0, 2}}, {{2, 2}, {0, 0, 4, 3}}})));
}

// One unlinked piece fails the board wherever it lies, the last line and the
// last column too; the rest of the board is a linked pair.
TEST(LinkRule, AnUnlinkedPieceFailsTheBoardOnEveryCell) {
    const SideCodes unlinked{0, 0, 0, 0};
    for (int line = 0; line < 4; ++line)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE("unlinked piece at (" + std::to_string(line) + ", " + std::to_string(column) + ")");
            // The pair lies on the top line's left, or on the third line when the piece is there.
            const int pairLine = line == 0 && column < 2 ? 2 : 0;
            auto board = Board({{{pairLine, 0}, {2, 0, 0, 0}}, {{pairLine, 1}, {0, 0, 2, 0}}});
            EXPECT_TRUE(BoardRules::BoardPasses(board));
            // A blank piece passes; with a side that faces nothing it fails.
            board[line][column] = unlinked;
            EXPECT_TRUE(BoardRules::BoardPasses(board));
            SideCodes open = unlinked;
            open[line == 3 ? 0 : 1] = 7;  // RIGHT on the last line, else DOWN
            board[line][column] = open;
            EXPECT_FALSE(BoardRules::BoardPasses(board));
        }
}

TEST(LinkRule, LinkedSidesAreTheNonBlankOnesThatMatch) {
    // RIGHT 1 and UP 3 match. DOWN 2 faces 5, and LEFT 0 faces 0, which is equal but blank and so
    // does not count as a link.
    EXPECT_EQ(BoardRules::LinkedSides({1, 2, 0, 3}, {1, 5, 0, 3}), (std::array<bool, 4>{true, false, false, true}));
}

TEST(SideTurns, QuarterIsClockwiseAndHalfSwapsOpposites) {
    SideCodes c{1, 2, 3, 4};
    // Each code moves on to the next side clockwise: RIGHT's 1 goes to DOWN, and UP's 4 comes
    // round to RIGHT.
    EXPECT_EQ(BoardRules::QuarterTurn(c), (SideCodes{4, 1, 2, 3}));
    EXPECT_EQ(BoardRules::QuarterTurn(BoardRules::QuarterTurn(BoardRules::QuarterTurn(BoardRules::QuarterTurn(c)))), c);
    EXPECT_EQ(BoardRules::HalfTurn(c), (SideCodes{3, 4, 1, 2}));
    EXPECT_EQ(BoardRules::HalfTurn(c), BoardRules::QuarterTurn(BoardRules::QuarterTurn(c)));
}

struct CellCase {
    std::string text;
    // No value means that the text stands for an empty cell, which is a valid result and not a
    // failure.
    std::optional<PieceCode> expected;
};

TEST(PieceCodeText, EightCharactersOrFewerIsAnEmptyCell) {
    const CellCase cases[] = {
        {"", std::nullopt},
        {"0", std::nullopt},
        {"10-1-1-1", std::nullopt},                 // eight characters
        {"garbage!", std::nullopt},                 // eight characters, not looked at
        {"1-0-0-0-0", PieceCode{1, {0, 0, 0, 0}}},  // nine: the shortest piece
        {"12-1-2-3-4", PieceCode{12, {1, 2, 3, 4}}},
        {"2-10-0-30-4", PieceCode{2, {10, 0, 30, 4}}},
        {"1-2-3-4-5-6", PieceCode{1, {2, 3, 4, 5}}},  // numbers after the fifth are not used
        // Characters, not bytes: a short word in another script is an empty cell.
        {"\u043f\u0443\u0441\u0442\u043e", std::nullopt},                      // "пусто", 5 characters, 10 bytes
        {"\u7a7a\u304d\u30de\u30b9", std::nullopt},                            // 4 characters, 12 bytes
        {"\U0001F7E6\U0001F7E6\U0001F7E6\U0001F7E6\U0001F7E6", std::nullopt},  // 5 characters, 20 bytes
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", std::nullopt},    // eight characters
    };
    for (auto& c : cases) EXPECT_EQ(PieceCode::FromCellText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PieceCodeText, LongTextsThatAreNotPieceCodesFailNamingTheCell) {
    for (const char* bad :
         {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "1-0-0-0-x", "11-22-3-4", "1--2-3-45", "abcdefghi",
          "1-0-0-0-0-y", "1-0-0-0-0-", "99999999999-0-0-0-0", "1-0-0-0-+5", "1-0-0-0- 5"}) {
        try {
            PieceCode::FromCell(bad, 2, 3, "1-4");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const PieceCodeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("level \"1-4\", cell (line 2, column 3)"), std::string::npos) << what;
            EXPECT_NE(what.find(bad), std::string::npos) << what;
        }
    }
}

TEST(BoardLayoutTest, PiecesComeRowByRowAndABrokenCellIsNamed) {
    CellTexts cells;
    for (auto& row : cells) row.fill("0");
    // The texts are set out of board order on purpose; the result must still run by line and then
    // by column.
    cells[2][0] = "1-0-0-0-1";
    cells[0][3] = "0-1-0-0-0";
    cells[2][2] = "2-0-0-0-0";
    auto pieces = BoardLayout::Pieces(cells);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], (PlacedPiece{0, 3, {0, {1, 0, 0, 0}}}));
    EXPECT_EQ(pieces[1], (PlacedPiece{2, 0, {1, {0, 0, 0, 1}}}));
    EXPECT_EQ(pieces[2], (PlacedPiece{2, 2, {2, {0, 0, 0, 0}}}));

    // One malformed text makes the whole call throw, so no partial list of pieces is returned.
    cells[3][1] = "not-a-piece";
    EXPECT_THROW(BoardLayout::Pieces(cells), PieceCodeError);
}

}  // namespace
