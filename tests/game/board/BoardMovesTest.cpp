#include <gtest/gtest.h>

#include "game/board/BoardMoves.h"

namespace {

// A cell set from (line, column) pairs.
CellSet Cells(std::initializer_list<std::pair<int, int>> cells) {
    CellSet set = 0;
    for (auto [l, c] : cells) set |= BoardMoves::Bit(BoardMoves::CellOf(l, c));
    return set;
}

TEST(BoardMovesTest, TheCellsEachMotionReachesInOneInteraction) {
    struct Case {
        const char* name;
        Motion motion;
        std::pair<int, int> at;
        CellSet others;  // the other occupied cells
        CellSet targets;
    };
    // The first edge case, traced: from (0, 1) one way takes (0, 0) and (1, 0) until the piece at
    // (2, 0), the other (0, 2) and (0, 3) until the one at (1, 3).
    const Case cases[] = {
        {"free: every empty cell",
         Motion::FreeDrag,
         {1, 1},
         Cells({{0, 0}}),
         static_cast<CellSet>(~Cells({{0, 0}, {1, 1}}))},
        {"diagonal: its four diagonals up to a piece",
         Motion::DiagonalDrag,
         {1, 1},
         Cells({{2, 2}}),
         Cells({{0, 0}, {0, 2}, {2, 0}})},
        {"diagonal from a corner", Motion::DiagonalDrag, {3, 0}, 0, Cells({{2, 1}, {1, 2}, {0, 3}})},
        {"edge: both ways round the ring up to a piece",
         Motion::EdgeDrag,
         {0, 1},
         Cells({{1, 3}, {2, 0}}),
         Cells({{0, 0}, {1, 0}, {0, 2}, {0, 3}})},
        {"edge: the whole ring when it is free",
         Motion::EdgeDrag,
         {3, 3},
         Cells({{1, 1}, {2, 2}}),
         Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}})},
        {"edge: off the ring it never moves", Motion::EdgeDrag, {1, 2}, 0, 0},
        {"step: empty neighbours of its row and column",
         Motion::Step,
         {0, 1},
         Cells({{1, 1}}),
         Cells({{0, 0}, {0, 2}})},
        {"turning pieces change no cell", Motion::QuarterTurn, {1, 1}, 0, 0},
    };
    for (auto& c : cases) {
        int cell = BoardMoves::CellOf(c.at.first, c.at.second);
        // The moving piece counts as occupying its own cell, so others must not list it; the free
        // drag at (1, 1) leaves out that cell as well as (0, 0).
        CellSet occupied = c.others | BoardMoves::Bit(cell);
        EXPECT_EQ(BoardMoves::Targets(c.motion, occupied, cell), c.targets) << c.name;
    }
}

TEST(BoardMovesTest, AFlickStopsOnTheLastEmptyCellOrNotAtAll) {
    CellSet occupied = Cells({{2, 0}, {2, 3}, {0, 0}});
    int cell = BoardMoves::CellOf(2, 0);
    EXPECT_EQ(BoardMoves::FlickStop(occupied, cell, Sides::RIGHT), BoardMoves::CellOf(2, 2));
    EXPECT_EQ(BoardMoves::FlickStop(occupied, cell, Sides::UP), BoardMoves::CellOf(1, 0));
    EXPECT_EQ(BoardMoves::FlickStop(occupied, cell, Sides::DOWN), BoardMoves::CellOf(3, 0));
    EXPECT_EQ(BoardMoves::FlickStop(occupied, cell, Sides::LEFT), std::nullopt) << "the board's edge";
    EXPECT_EQ(BoardMoves::FlickStop(Cells({{1, 0}, {0, 0}}), BoardMoves::CellOf(1, 0), Sides::UP), std::nullopt)
        << "a piece right beside it";
}

TEST(BoardMovesTest, MovesNamePieceAndTargetAndApplyMovesOnlyThatPiece) {
    std::vector<PlacedPiece> pieces{{0, 0, {6, {1, 0, 0, 0}}}, {0, 2, {1, {1, 2, 3, 4}}}, {3, 3, {0, {}}}};
    auto moves = BoardMoves::Moves(pieces);
    std::vector<std::string> described;
    for (auto& m : moves) described.push_back(m.Describe());
    // The order matters below, where moves are picked by index: 1 is the flick down, 2 the tap.
    // The piece with code 0 at (3, 3) gives no move.
    EXPECT_EQ(described,
              (std::vector<std::string>{"flick (0, 0) right to (0, 1)", "flick (0, 0) down to (3, 0)", "tap (0, 2)"}));
    auto after = BoardMoves::Apply(pieces, moves[1]);
    EXPECT_EQ(after[0], (PlacedPiece{3, 0, {6, {1, 0, 0, 0}}}));
    // This starts from the original pieces, not from after. The tap turns the sides clockwise, so
    // the last code, 4, comes first.
    EXPECT_EQ(BoardMoves::Apply(pieces, moves[2])[1].code.sides, (SideCodes{4, 1, 2, 3}));
    EXPECT_EQ(after[2], pieces[2]);
    EXPECT_THROW(BoardMoves::Apply(pieces, Move{Move::Action::Tap, 2, 2, 2, 2}), std::invalid_argument);
}

}  // namespace
