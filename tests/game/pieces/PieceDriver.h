#pragma once
// Plays a move of the rules core on a real board through injected pointer
// input, the way a player would make it, and reads the board back, so tests
// can hold the pieces and the solver to the same moves.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardRules.h"
#include "game/board/BombSquare.h"
#include "game/board/ProblemSquare.h"
#include "game/board/Grid.h"
#include "game/board/PlacedPiece.h"
#include "game/board/Square.h"

namespace piecedriver {

// Finger steps of a drag, world units a frame: slower than any piece's cap.
constexpr float kFingerStep = 0.5f;

inline engine::Vector3 CellCentre(const Grid& grid, int line, int column) {
    return grid.Cells[line * 4 + column]->Position();
}

// Presses at the first point, moves through the others in small steps, releases at the last.
inline void DragThrough(engine::testing::Harness& h, const std::vector<engine::Vector3>& points) {
    h.Press(points.front());
    engine::Vector3 at = points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        engine::Vector3 to = points[i];
        int steps = std::max(1, static_cast<int>(std::ceil(engine::Vector3::Distance(at, to) / kFingerStep)));
        for (int s = 1; s <= steps; ++s) h.Move(at + (to - at) * (static_cast<float>(s) / steps));
        at = to;
    }
    h.Release(at);
    h.StepSeconds(0.3f);  // glides settle
}

// The ring cells an edge piece passes from its cell to the target, the way
// that is free (its own cell counts as free).
inline std::vector<int> RingPath(const Grid& grid, int from, int to) {
    constexpr int n = 12;
    int start = 0;
    for (int i = 0; i < n; ++i)
        if (BoardMoves::kRing[i] == from) start = i;
    for (int way : {1, n - 1}) {
        std::vector<int> path{from};
        for (int i = (start + way) % n; i != start; i = (i + way) % n) {
            int cell = BoardMoves::kRing[i];
            if (!grid.IsEmpity(cell / 4, cell % 4)) break;
            path.push_back(cell);
            if (cell == to) return path;
        }
    }
    ADD_FAILURE() << "no free way round the ring from cell " << from << " to " << to;
    return {from};
}

// The finger's way for an edge piece: straight to each corner on the path
// and on to the target.
inline std::vector<engine::Vector3> EdgeWaypoints(const Grid& grid, const std::vector<int>& path) {
    std::vector<engine::Vector3> points{CellCentre(grid, path.front() / 4, path.front() % 4)};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        int a = path[i - 1], b = path[i], c = path[i + 1];
        bool turns = (a / 4 == b / 4) != (b / 4 == c / 4);
        if (turns) points.push_back(CellCentre(grid, b / 4, b % 4));
    }
    points.push_back(CellCentre(grid, path.back() / 4, path.back() % 4));
    return points;
}

// Makes the move on the board, where pieces is the position before it as
// the rules see it, and waits until every piece has settled.
inline void Play(engine::testing::Harness& h, const Grid& grid, const std::vector<PlacedPiece>& pieces,
                 const Move& move) {
    SCOPED_TRACE(move.Describe());
    const engine::Vector3 from = CellCentre(grid, move.line, move.column);
    const engine::Vector3 to = CellCentre(grid, move.toLine, move.toColumn);
    ASSERT_TRUE(grid.Squares()[move.line][move.column]) << "no piece to move";
    std::optional<Motion> motion;
    for (auto& p : pieces)
        if (p.line == move.line && p.column == move.column) motion = PieceKinds::MotionOf(p.code.kind);
    switch (move.action) {
        case Move::Action::Tap:
            h.Tap(from);
            h.StepSeconds(0.4f);
            return;
        case Move::Action::Flick: {
            auto [dl, dc] = BoardRules::Step(move.direction);
            h.Flick(from, {dc * 150.f, -dl * 150.f});
            h.StepSeconds(1.f);
            return;
        }
        case Move::Action::Explode:  // it comes by itself after the last turn
            h.StepSeconds(BombSquare::kBlastSeconds + 0.2f);
            return;
        case Move::Action::Wait:
            h.StepSeconds(PieceKinds::kTimedSeconds + ProblemSquare::kTurnBackSeconds + 0.2f);
            return;
        case Move::Action::Drag:
            if (motion == Motion::EdgeDrag)
                DragThrough(h, EdgeWaypoints(grid, RingPath(grid, BoardMoves::CellOf(move.line, move.column),
                                                            BoardMoves::CellOf(move.toLine, move.toColumn))));
            else
                DragThrough(h, {from, to});  // free, diagonal and stepped drags go straight
            return;
    }
}

// The board holds the pieces as the rules see them: the same cells, the
// same side codes, and every holder resting on its cell.
inline ::testing::AssertionResult Holds(const Grid& grid, const std::vector<PlacedPiece>& expected) {
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c) {
            const PlacedPiece* want = nullptr;
            for (auto& e : expected)
                if (e.line == l && e.column == c) want = &e;
            const Square* got = grid.Squares()[l][c].Get();
            std::string at = "cell (" + std::to_string(l) + ", " + std::to_string(c) + ")";
            if (!want != !got) return ::testing::AssertionFailure() << at << (got ? " holds a piece" : " is empty");
            if (!got) continue;
            if (got->sides != want->code.sides) return ::testing::AssertionFailure() << at << " shows other codes";
            engine::Vector3 rest = got->transform().Parent()->Position(), centre = CellCentre(grid, l, c);
            if (std::fabs(rest.x - centre.x) > 1e-3f || std::fabs(rest.y - centre.y) > 1e-3f)
                return ::testing::AssertionFailure() << "the piece of " << at << " rests at (" << rest.x << ", "
                                                     << rest.y << "), not on its cell";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace piecedriver
