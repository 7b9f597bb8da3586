/*
 * Works out which moves a position allows and what each leads to, on plain values without a scene.
 * Moves packs the occupied cells into a set of bits and asks Targets or FlickStop where a piece
 * can go; Apply carries out one move on a copy. The two are tied by taps and counting: Apply
 * updates them, and Moves reads them to see whether a blast or a countdown comes before everything
 * else.
 */
#include "game/board/BoardMoves.h"

#include <stdexcept>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"

namespace {

// The board check must come first because cell numbers wrap: (0, 4) would come out as cell 4,
// which is (1, 0).
bool Free(CellSet occupied, int line, int column) {
    return BoardRules::IsOnBoard(line, column) && !(occupied & BoardMoves::Bit(BoardMoves::CellOf(line, column)));
}

std::string CellText(int line, int column) { return "(" + std::to_string(line) + ", " + std::to_string(column) + ")"; }

const char* SideName(Sides s) {
    switch (s) {
        case Sides::RIGHT: return "right";
        case Sides::DOWN: return "down";
        case Sides::LEFT: return "left";
        case Sides::UP: return "up";
    }
    return "?";
}

// Walks each diagonal up to the first occupied cell or the edge, without turning. From (1, 1) with
// a piece on (2, 2), the targets are (0, 0), (0, 2) and (2, 0); (3, 3) is cut off.
CellSet DiagonalTargets(CellSet occupied, int line, int column) {
    CellSet out = 0;
    for (int dl : {-1, 1})
        for (int dc : {-1, 1})
            for (int l = line + dl, c = column + dc; Free(occupied, l, c); l += dl, c += dc)
                out |= BoardMoves::Bit(BoardMoves::CellOf(l, c));
    return out;
}

CellSet EdgeTargets(CellSet occupied, int cell) {
    constexpr int n = 12;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (BoardMoves::kRing[i] == cell) at = i;
    if (at < 0) return 0;  // off the ring it cannot move at all
    CellSet out = 0;
    // Both ways are joined, so a single other piece on the ring hides nothing: the remaining 10
    // cells stay reachable. Two others cut off the cells between them. MoveGestures::RingPath
    // walks by the same rule and must keep finding a path to each target given here.
    for (int way : {1, n - 1})
        for (int i = (at + way) % n; i != at; i = (i + way) % n) {
            CellSet bit = BoardMoves::Bit(BoardMoves::kRing[i]);
            if (occupied & bit) break;
            out |= bit;
        }
    return out;
}

// Each distance is tested on its own, so an occupied cell does not block the ones beyond it that
// are still within kStepReach.
CellSet StepTargets(CellSet occupied, int line, int column) {
    CellSet out = 0;
    for (int d = 1; d <= PieceKinds::kStepReach; ++d)
        for (auto [l, c] : {std::pair{line, column + d}, {line, column - d}, {line + d, column}, {line - d, column}})
            if (Free(occupied, l, c)) out |= BoardMoves::Bit(BoardMoves::CellOf(l, c));
    return out;
}

CellSet Occupancy(const std::vector<PlacedPiece>& pieces) {
    CellSet occupied = 0;
    for (auto& p : pieces) occupied |= BoardMoves::Bit(BoardMoves::CellOf(p.line, p.column));
    return occupied;
}

}  // namespace

std::string Move::Describe() const {
    switch (action) {
        case Action::Tap: return "tap " + CellText(line, column);
        case Action::Drag: return "drag " + CellText(line, column) + " to " + CellText(toLine, toColumn);
        case Action::Flick:
            return "flick " + CellText(line, column) + " " + SideName(direction) + " to " + CellText(toLine, toColumn);
        case Action::Explode: return "the bomb on " + CellText(line, column) + " blows up";
        case Action::Wait: return "wait until " + CellText(line, column) + " turns back";
    }
    return {};
}

CellSet BoardMoves::Targets(Motion motion, CellSet occupied, int cell) {
    int line = cell / 4, column = cell % 4;
    switch (motion) {
        // Every empty cell counts, whether or not a free way leads to it. The piece's own bit is
        // set in occupied, so staying put is no target.
        case Motion::FreeDrag: return static_cast<CellSet>(~occupied);
        case Motion::DiagonalDrag: return DiagonalTargets(occupied, line, column);
        case Motion::EdgeDrag: return EdgeTargets(occupied, cell);
        case Motion::Step: return StepTargets(occupied, line, column);
        default: return 0;
    }
}

// Slides to the last free cell, the only place a flick can end; empty when the neighbour is taken
// or off the board. From (1, 0) to the right with a piece on (1, 3), it gives cell 6, which is (1,
// 2).
std::optional<int> BoardMoves::FlickStop(CellSet occupied, int cell, Sides direction) {
    auto [dl, dc] = BoardRules::Step(direction);
    int line = cell / 4, column = cell % 4;
    std::optional<int> stop;
    for (int l = line + dl, c = column + dc; Free(occupied, l, c); l += dl, c += dc) stop = CellOf(l, c);
    return stop;
}

std::vector<Move> BoardMoves::Moves(const std::vector<PlacedPiece>& pieces) {
    std::vector<Move> out;
    auto tap = [](const PlacedPiece& p) { return Move{Move::Action::Tap, p.line, p.column, p.line, p.column}; };
    for (auto& p : pieces) {
        auto motion = PieceKinds::MotionOf(p.code.kind);
        // Once the fuse has burnt down, the blast is the only move offered for the whole board.
        if (motion == Motion::Bomb && p.taps >= PieceKinds::kBombFuse) {
            Move blast = tap(p);
            blast.action = Move::Action::Explode;
            return {blast};
        }
        // While a piece counts down, the others get no moves: it can be tapped again or waited
        // for. The first such piece in the list decides.
        if (motion == Motion::Timed && p.counting) {
            if (BoardRules::QuarterTurn(p.code.sides) != p.code.sides) out.push_back(tap(p));
            Move wait = tap(p);
            wait.action = Move::Action::Wait;
            out.push_back(wait);
            return out;
        }
    }
    const CellSet occupied = Occupancy(pieces);
    for (auto& p : pieces) {
        auto motion = PieceKinds::MotionOf(p.code.kind);
        // A kind without a motion gets no moves, yet its cell still blocks others through
        // occupied.
        if (!motion) continue;
        const int cell = CellOf(p.line, p.column);
        Move m = tap(p);
        switch (*motion) {
            case Motion::Fixed: break;
            case Motion::QuarterTurn:
            case Motion::Timed:
                if (BoardRules::QuarterTurn(p.code.sides) != p.code.sides) out.push_back(m);
                break;
            case Motion::HalfTurn:
                if (BoardRules::HalfTurn(p.code.sides) != p.code.sides) out.push_back(m);
                break;
            case Motion::Bomb: out.push_back(m); break;  // a tap burns the fuse even when it shows the same codes
            case Motion::Flick:
                for (int s = 0; s < 4; ++s)
                    if (auto stop = FlickStop(occupied, cell, static_cast<Sides>(s))) {
                        m.action = Move::Action::Flick;
                        m.direction = static_cast<Sides>(s);
                        m.toLine = *stop / 4;
                        m.toColumn = *stop % 4;
                        out.push_back(m);
                    }
                break;
            default: {
                CellSet targets = Targets(*motion, occupied, cell);
                m.action = Move::Action::Drag;
                for (int t = 0; t < kCells; ++t)
                    if (targets & Bit(t)) {
                        m.toLine = t / 4;
                        m.toColumn = t % 4;
                        out.push_back(m);
                    }
            }
        }
    }
    return out;
}

// Checks only that a piece stands on the starting cell, not that the move is legal, so the move
// should be one that Moves gave for the same position.
std::vector<PlacedPiece> BoardMoves::Apply(const std::vector<PlacedPiece>& pieces, const Move& move) {
    auto out = pieces;
    for (auto it = out.begin(); it != out.end(); ++it) {
        PlacedPiece& p = *it;
        if (p.line != move.line || p.column != move.column) continue;
        auto motion = PieceKinds::MotionOf(p.code.kind);
        switch (move.action) {
            case Move::Action::Tap:
                if (motion == Motion::HalfTurn)
                    p.code.sides = BoardRules::HalfTurn(p.code.sides);
                else if (motion == Motion::QuarterTurn || motion == Motion::Bomb || motion == Motion::Timed)
                    p.code.sides = BoardRules::QuarterTurn(p.code.sides);
                if (motion == Motion::Bomb) ++p.taps;
                // p refers into out, so the codes built below already hold the turned sides; the
                // link test has to come after the turn.
                if (motion == Motion::Timed) {
                    // Linked by its own turn, the countdown stops at once.
                    auto codes = BoardLayout::Codes(out);
                    p.counting = !BoardRules::SquarePasses(codes, p.code.sides, p.line, p.column);
                }
                break;
            case Move::Action::Drag:
            case Move::Action::Flick:
                p.line = move.toLine;
                p.column = move.toColumn;
                break;
            // erase invalidates both it and p, so the function must return at once.
            case Move::Action::Explode: out.erase(it); return out;
            case Move::Action::Wait:
                // Takes back a single quarter turn, however many taps came before, and stops this
                // piece from holding up the others.
                p.code.sides = BoardRules::QuarterTurnBack(p.code.sides);
                p.counting = false;
                break;
        }
        return out;
    }
    throw std::invalid_argument("no piece on " + CellText(move.line, move.column) + " to " + move.Describe());
}
