/*
 * Turns a solver move into the cells a finger passes over. For sorts the moves by action: taps and
 * waits stay on the piece, flicks add the stop, and drags of edge pieces ask RingWay for a free
 * way and keep only its corners. The way always begins with the piece's own cell, so it is never
 * empty.
 */
#include "game/play/HintGesture.h"

#include "game/board/PieceKinds.h"

std::vector<int> HintGesture::RingWay(CellSet occupied, int from, int to) {
    constexpr int n = 12;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (BoardMoves::kRing[i] == from) start = i;
    if (start < 0) return {};
    // Tries one way round, then the other: 11 is one step back modulo 12, so from index 2 it goes
    // to (2 + 11) % 12 = 1. The first free way wins, even if it is the longer one.
    for (int step : {1, n - 1}) {
        std::vector<int> way{from};
        for (int i = (start + step) % n; i != start; i = (i + step) % n) {
            const int cell = BoardMoves::kRing[i];
            // Tested before the target, so an occupied target gives no way at all.
            if (occupied & BoardMoves::Bit(cell)) break;
            way.push_back(cell);
            if (cell == to) return way;
        }
    }
    return {};
}

HintGesture HintGesture::For(const std::vector<PlacedPiece>& pieces, const Move& move) {
    HintGesture g;
    g.piece = BoardMoves::CellOf(move.line, move.column);
    g.way = {g.piece};
    const int to = BoardMoves::CellOf(move.toLine, move.toColumn);
    switch (move.action) {
        case Move::Action::Tap: g.kind = Kind::Tap; return g;
        case Move::Action::Explode:
        case Move::Action::Wait: g.kind = Kind::Wait; return g;
        case Move::Action::Flick:
            g.kind = Kind::Flick;
            g.direction = move.direction;
            g.way.push_back(to);
            return g;
        case Move::Action::Drag: break;
    }
    g.kind = Kind::Drag;
    CellSet occupied = 0;
    bool edge = false;
    for (const auto& p : pieces) {
        const int cell = BoardMoves::CellOf(p.line, p.column);
        occupied |= BoardMoves::Bit(cell);
        if (cell == g.piece) edge = PieceKinds::MotionOf(p.code.kind) == Motion::EdgeDrag;
    }
    if (edge) {
        const auto ring = RingWay(static_cast<CellSet>(occupied & ~BoardMoves::Bit(g.piece)), g.piece, to);
        // Only where the way turns: the finger goes straight along a side.
        for (size_t i = 1; i + 1 < ring.size(); ++i) {
            // Dividing by 4 gives the line, so b is a corner when just one of its two legs stays
            // within a line. Cells 2, 3, 7 keep 3; cells 1, 2, 3 drop 2.
            const int a = ring[i - 1], b = ring[i], c = ring[i + 1];
            if ((a / 4 == b / 4) != (b / 4 == c / 4)) g.way.push_back(b);
        }
    }
    g.way.push_back(to);
    return g;
}
