/*
 * Turns a move of the rules into a finger stroke in world points, and reads the real board back as
 * a rules position. StrokeFor chooses the stroke by the move's action and, for a drag, by the
 * piece's motion: edge pieces go through RingPath and then EdgeWaypoints, the others run straight.
 * Position and Differences scan the squares row by row. The grid is only read, and no state is
 * kept between calls.
 */
#include "game/autoplay/MoveGestures.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BoardRules.h"
#include "game/board/BombSquare.h"
#include "game/board/Grid.h"
#include "game/board/PieceKinds.h"
#include "game/board/ProblemSquare.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"

// Reads the cell object's own position in the scene. Cells must be stored row by row, with line
// and column from 0 to 3: (2, 1) is entry 9.
engine::Vector3 MoveGestures::CellCentre(const Grid& grid, int line, int column) {
    return grid.Cells[static_cast<size_t>(line * 4 + column)]->Position();
}

std::vector<int> MoveGestures::RingPath(const Grid& grid, int from, int to) {
    constexpr int n = 12;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (BoardMoves::kRing[i] == from) start = i;
    if (start < 0) return {};
    // A step of n - 1 = 11 modulo 12 goes back by one without a negative index. The first free way
    // wins, even when it is the longer one. The starting cell is not tested, since the piece
    // itself stands there, and equal ends give no path.
    for (int way : {1, n - 1}) {
        std::vector<int> path{from};
        for (int i = (start + way) % n; i != start; i = (i + way) % n) {
            int cell = BoardMoves::kRing[i];
            if (!grid.IsEmpity(cell / 4, cell % 4)) break;
            path.push_back(cell);
            if (cell == to) return path;
        }
    }
    return {};
}

std::vector<engine::Vector3> MoveGestures::EdgeWaypoints(const Grid& grid, const std::vector<int>& path) {
    if (path.empty()) return {};
    std::vector<engine::Vector3> points{CellCentre(grid, path.front() / 4, path.front() % 4)};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        int a = path[i - 1], b = path[i], c = path[i + 1];
        // A corner is where a step along a line meets a step along a column. For the path 1, 2, 3,
        // 7 only cell 3 turns, so the points are the centres of 1, 3 and 7.
        bool turns = (a / 4 == b / 4) != (b / 4 == c / 4);
        if (turns) points.push_back(CellCentre(grid, b / 4, b % 4));
    }
    points.push_back(CellCentre(grid, path.back() / 4, path.back() % 4));
    return points;
}

FingerStroke MoveGestures::StrokeFor(const Grid& grid, const std::vector<PlacedPiece>& pieces, const Move& move) {
    if (!grid.Squares()[static_cast<size_t>(move.line)][static_cast<size_t>(move.column)])
        throw std::invalid_argument("no piece to move at " + move.Describe());
    const engine::Vector3 from = CellCentre(grid, move.line, move.column);
    FingerStroke stroke;
    stroke.points = {from};
    switch (move.action) {
        case Move::Action::Tap: stroke.kind = FingerStroke::Kind::Tap; return stroke;
        case Move::Action::Flick: {
            auto [dl, dc] = BoardRules::Step(move.direction);
            stroke.kind = FingerStroke::Kind::Flick;
            // Lines count downwards while y grows upwards, hence the minus: a step of one line
            // down gives y = -150.
            stroke.flick = {dc * kFlickLength, -dl * kFlickLength};
            return stroke;
        }
        case Move::Action::Explode:
            stroke.kind = FingerStroke::Kind::Wait;
            stroke.seconds = BombSquare::kBlastSeconds + 0.2f;
            return stroke;
        case Move::Action::Wait:
            stroke.kind = FingerStroke::Kind::Wait;
            stroke.seconds = PieceKinds::kTimedSeconds + ProblemSquare::kTurnBackSeconds + 0.2f;
            return stroke;
        case Move::Action::Drag: break;
    }
    stroke.kind = FingerStroke::Kind::Drag;
    std::optional<Motion> motion;
    // The motion comes from the given position, not from the board. A piece missing there leaves
    // it empty, which is unequal to EdgeDrag, so the drag goes straight.
    for (const auto& p : pieces)
        if (p.line == move.line && p.column == move.column) motion = PieceKinds::MotionOf(p.code.kind);
    if (motion == Motion::EdgeDrag) {
        auto path =
            RingPath(grid, BoardMoves::CellOf(move.line, move.column), BoardMoves::CellOf(move.toLine, move.toColumn));
        if (path.empty()) throw std::invalid_argument("no free way round the ring for " + move.Describe());
        stroke.points = EdgeWaypoints(grid, path);
    } else {
        // Free, diagonal and stepped drags go straight.
        stroke.points.push_back(CellCentre(grid, move.toLine, move.toColumn));
    }
    return stroke;
}

std::vector<PlacedPiece> MoveGestures::Position(const Grid& grid, std::vector<std::string>* unknown) {
    const std::string prefix = LevelUtil::kSquarePathPrefix;
    const std::string bodyName = prefix.substr(prefix.rfind('/') + 1);
    std::vector<PlacedPiece> pieces;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c) {
            const Square* square = grid.Squares()[static_cast<size_t>(l)][static_cast<size_t>(c)].Get();
            if (!square) continue;
            const std::string& name = square->gameObject().Name();
            int kind = -1;
            if (name.size() > bodyName.size() && name.compare(0, bodyName.size(), bodyName) == 0) {
                try {
                    size_t used = 0;
                    kind = std::stoi(name.substr(bodyName.size()), &used);
                    // stoi stops at the first character that is no digit, so a number followed by
                    // other text would pass; all characters must be used. Text without a number,
                    // or one too large for int, throws and also ends as -1.
                    if (used != name.size() - bodyName.size()) kind = -1;
                } catch (const std::exception&) {
                    kind = -1;
                }
            }
            if (kind < 0 || !PieceKinds::MotionOf(kind)) {
                if (unknown) unknown->push_back(name);
                continue;
            }
            PlacedPiece p;
            p.line = l;
            p.column = c;
            p.code.kind = kind;
            // Taps and counting are not read from the board and keep PlacedPiece's defaults.
            p.code.sides = square->sides;
            pieces.push_back(p);
        }
    return pieces;
}

// Reports the first differing cell only. Kinds are not compared: another kind with the same sides
// on the same cell counts as equal.
std::string MoveGestures::Differences(const Grid& grid, const std::vector<PlacedPiece>& expected) {
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c) {
            const PlacedPiece* want = nullptr;
            for (const auto& e : expected)
                if (e.line == l && e.column == c) want = &e;
            const Square* got = grid.Squares()[static_cast<size_t>(l)][static_cast<size_t>(c)].Get();
            std::string at = "cell (" + std::to_string(l) + ", " + std::to_string(c) + ")";
            if (!want != !got) return at + (got ? " holds a piece" : " is empty");
            if (!got) continue;
            if (got->sides != want->code.sides) return at + " shows other codes";
            // The parent's position is what must match the cell, within 0.001 units on x and y; z
            // is ignored.
            engine::Vector3 rest = got->transform().Parent()->Position(), centre = CellCentre(grid, l, c);
            if (std::fabs(rest.x - centre.x) > 1e-3f || std::fabs(rest.y - centre.y) > 1e-3f)
                return "the piece of " + at + " rests at (" + std::to_string(rest.x) + ", " + std::to_string(rest.y) +
                       "), not on its cell";
        }
    return {};
}
