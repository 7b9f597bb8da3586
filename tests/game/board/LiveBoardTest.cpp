// The live board read as the solver's position: after each move of a
// prefix made through injected input, the reading is the position the
// rules say the prefix leads to, a bomb's taps and a running countdown
// included, and the board says when it is between positions.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/board/LiveBoard.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/board/PieceDriver.h"

namespace {

// A timed piece (1, 2) that nothing links, a bomb (2, 1), a free piece
// (3, 3) and a fixed one (1, 1).
constexpr const char* kBoard = "0,0,0,0 | 0,0-3-0-0-0,9-3-0-0-0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,3-0-0-0-3";

std::vector<PlacedPiece> Sorted(std::vector<PlacedPiece> v) {
    std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.line * 4 + a.column < b.line * 4 + b.column; });
    return v;
}

std::string Text(const std::vector<PlacedPiece>& pieces) {
    std::string out;
    for (auto& p : pieces)
        out += "(" + std::to_string(p.line) + "," + std::to_string(p.column) + ") kind " + std::to_string(p.code.kind) +
               " codes " + std::to_string(p.code.sides[0]) + std::to_string(p.code.sides[1]) +
               std::to_string(p.code.sides[2]) + std::to_string(p.code.sides[3]) + " taps " + std::to_string(p.taps) +
               (p.counting ? " counting" : "") + "; ";
    return out;
}

TEST(LiveBoardTest, ReadsCellsTurnsTapsAndCountdownsAsTheRulesSay) {
    const Move tapTimed{Move::Action::Tap, 1, 2, 1, 2}, tapBomb{Move::Action::Tap, 2, 1, 2, 1},
        wait{Move::Action::Wait, 1, 2, 1, 2}, blast{Move::Action::Explode, 2, 1, 2, 1},
        drag{Move::Action::Drag, 3, 3, 0, 3};
    struct Step {
        Move move;
        LiveBoard::Calm calm;  // as the board is when the driver has made the move
    };
    const std::vector<Step> steps{
        {tapBomb, {false, false}}, {drag, {false, false}},
        {tapBomb, {false, false}}, {tapTimed, {false, true}},   // unlinked: its countdown runs
        {wait, {false, false}},                                 // and it turns back
        {tapTimed, {false, true}}, {tapTimed, {false, false}},  // the second tap links it: the countdown stops
        {tapBomb, {true, false}},                               // the fuse is out: the blast is on its way
        {blast, {false, false}},
    };
    BoardFixture b(kBoard);
    EXPECT_EQ(Text(LiveBoard::Read(*b.grid)), Text(Sorted(b.pieces))) << "as laid out";
    EXPECT_TRUE(LiveBoard::Calmness(*b.grid).Still());
    auto position = b.pieces;
    for (auto& step : steps) {
        SCOPED_TRACE(step.move.Describe());
        piecedriver::Play(b.h, *b.grid, position, step.move);
        position = BoardMoves::Apply(position, step.move);
        EXPECT_EQ(Text(LiveBoard::Read(*b.grid)), Text(Sorted(position)));
        const auto calm = LiveBoard::Calmness(*b.grid);
        EXPECT_EQ(calm.moving, step.calm.moving);
        EXPECT_EQ(calm.counting, step.calm.counting);
    }
    EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
}

TEST(LiveBoardTest, ABoardBetweenPositionsIsMoving) {
    BoardFixture b(kBoard);
    b.h.Tap(b.Centre(2, 1));
    EXPECT_TRUE(LiveBoard::Calmness(*b.grid).moving) << "the bomb is turning";
    b.h.StepSeconds(0.4f);
    EXPECT_FALSE(LiveBoard::Calmness(*b.grid).moving);

    b.PressAt(b.Centre(3, 3));
    b.MoveBy({-1, 0, 0});
    b.MoveBy({-1, 0, 0});
    EXPECT_TRUE(LiveBoard::Calmness(*b.grid).moving) << "the free piece is dragged";
    b.Release();
    b.h.StepSeconds(0.3f);
    EXPECT_FALSE(LiveBoard::Calmness(*b.grid).moving);
}

TEST(LiveBoardTest, TheKindComesFromTheBodysTemplateName) {
    BoardFixture b(kBoard);
    EXPECT_EQ(LiveBoard::KindOf(*b.At(1, 2)), 9);
    EXPECT_EQ(LiveBoard::KindOf(*b.At(1, 1)), 0);
    b.At(1, 1)->gameObject().SetName("SquareBody42");
    b.At(3, 3)->gameObject().SetName("SquareBody3x");
    std::vector<std::string> unknown;
    auto read = LiveBoard::Read(*b.grid, &unknown);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(unknown, (std::vector<std::string>{"SquareBody42", "SquareBody3x"}));
}

}  // namespace
