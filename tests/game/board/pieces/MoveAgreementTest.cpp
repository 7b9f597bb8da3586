// The rules core and the real pieces agree: every move the move generator
// lists can be made on a real board through injected input, and leaves the
// board as the rules say; a solver's sequence played the same way solves
// the level in as many moves.
#include <gtest/gtest.h>

#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/board/PieceDriver.h"

namespace {

class MoveAgreementTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MoveAgreementTest, EveryListedMoveCanBeMadeAndEndsWhereTheRulesSay) {
    std::vector<PlacedPiece> pieces = BoardFixture(GetParam()).pieces;
    auto moves = BoardMoves::Moves(pieces);
    ASSERT_FALSE(moves.empty());
    for (auto& move : moves) {
        SCOPED_TRACE(move.Describe());
        BoardFixture b(GetParam());
        piecedriver::Play(b.h, *b.grid, b.pieces, move);
        EXPECT_TRUE(piecedriver::Holds(*b.grid, BoardMoves::Apply(b.pieces, move)));
        EXPECT_EQ(b.finished.size(), 1u) << "one move";
        EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MoveAgreementTest,
    ::testing::Values(
        // Every kind once: free (0, 0), stepped (1, 1), fixed (1, 2), edge (0, 3),
        // flicked (2, 2), diagonal (3, 0), quarter turn (3, 3).
        "3-1-0-0-0, 0, 0, 5-0-0-0-2 | 0, 7-0-1-0-0, 0-0-0-0-0, 0 | 0, 0, 6-2-0-0-0, 0 | 4-0-0-0-3, 0, 0, 1-0-0-2-1",
        // An edge piece with most of the ring free, round its corners; a
        // diagonal piece with all four ways open; a half turn.
        "0, 5-1-0-0-0, 0, 0 | 0, 4-0-0-0-0, 0, 0 | 0, 0, 0, 0-0-0-0-0 | 0, 0, 2-1-0-0-0, 0",
        // A timed piece that one tap links and one it does not; a bomb.
        "0, 0-0-3-0-0, 0, 0 | 9-0-0-0-3, 9-0-0-3-0, 8-1-2-0-0, 0 | 0, 0, 0, 0 | 0, 0, 0, 0"));

// The same from positions a few moves in: a timed piece counting down (tap
// it again, or wait for its turn back) and a lit bomb (it blows up).
TEST(MoveAgreementAfterAPrefix, CountingAndLitPiecesMoveAsTheRulesSay) {
    const char* grid = "0,0,0,0 | 0,0-3-0-0-0,9-3-0-0-0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,3-0-0-0-3";
    const Move tapTimed{Move::Action::Tap, 1, 2, 1, 2}, tapBomb{Move::Action::Tap, 2, 1, 2, 1};
    const std::vector<std::vector<Move>> prefixes{{tapTimed}, {tapBomb, tapBomb, tapBomb}};
    for (auto& prefix : prefixes) {
        std::vector<PlacedPiece> position = BoardFixture(grid).pieces;
        for (auto& m : prefix) position = BoardMoves::Apply(position, m);
        auto moves = BoardMoves::Moves(position);
        EXPECT_EQ(moves.size(), prefix.size() == 1 ? 2u : 1u) << "only the counting or lit piece acts";
        for (auto& move : moves) {
            SCOPED_TRACE(prefix.front().Describe() + " then " + move.Describe());
            BoardFixture b(grid);
            auto at = b.pieces;
            for (auto& m : prefix) {
                piecedriver::Play(b.h, *b.grid, at, m);
                at = BoardMoves::Apply(at, m);
            }
            piecedriver::Play(b.h, *b.grid, at, move);
            EXPECT_TRUE(piecedriver::Holds(*b.grid, BoardMoves::Apply(at, move)));
            EXPECT_EQ(b.finished.size(), prefix.size() + 1) << "one move each";
        }
    }
}

TEST(SolvedThroughInput, TheSolversSequenceSolvesTheBoardInAsManyMoves) {
    // Drag the free piece beside the fixed one, flick the flicked piece down
    // onto it, turn the quarter turn under the free piece.
    const char* grid = "3-0-3-1-0, 6-0-2-0-0, 0, 0 | 0, 0, 0, 0 | 0, 0-1-0-0-2, 0, 0 | 0, 0, 1-0-0-3-0, 0";
    std::vector<PlacedPiece> pieces = BoardFixture(grid).pieces;
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->moves, 3);

    BoardFixture b(grid);
    auto position = b.pieces;
    for (auto& move : solution->sequence) {
        piecedriver::Play(b.h, *b.grid, position, move);
        position = BoardMoves::Apply(position, move);
        ASSERT_TRUE(piecedriver::Holds(*b.grid, position)) << move.Describe();
    }
    EXPECT_TRUE(b.grid->CheckGrid());
    EXPECT_EQ(static_cast<int>(b.finished.size()), solution->moves);
}

}  // namespace
