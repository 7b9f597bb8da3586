/*
 * Finds levels by scrambling solved boards and solving them again. Each Search step builds a
 * linked board, walks it by random moves, resets the fuses, drops solved or repeated layouts and
 * hands the rest to LevelSolver; boards whose shortest solution fits the options are kept. One
 * random generator feeds every choice, so the order and number of draws decide what a seed yields,
 * and changing either changes its boards. Generate runs steps until Done, and GridText supplies
 * both the duplicate key and the grid of a written level.
 */
#include "game/board/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"
#include "game/board/PieceKinds.h"
#include "game/board/PortableRandom.h"

namespace {

using Rng = PortableRandom;

int Pick(Rng& rng, int n) { return rng.Below(n); }

// n cells that touch one another, grown from a random cell.
std::vector<int> ConnectedCells(Rng& rng, int n) {
    std::vector<int> cells{Pick(rng, BoardMoves::kCells)};
    while (static_cast<int>(cells.size()) < n) {
        // A free cell is listed once for each chosen neighbour, so one touching two chosen cells
        // is twice as likely to be drawn as one touching a single cell. The list cannot be empty:
        // the Search constructor limits n to 16, and fewer than 16 cells always leave a free
        // neighbour.
        std::vector<int> frontier;
        for (int cell : cells)
            for (Sides side : {Sides::RIGHT, Sides::DOWN, Sides::LEFT, Sides::UP}) {
                auto [dl, dc] = BoardRules::Step(side);
                int l = cell / 4 + dl, c = cell % 4 + dc;
                int next = BoardMoves::CellOf(l, c);
                if (BoardRules::IsOnBoard(l, c) && std::find(cells.begin(), cells.end(), next) == cells.end())
                    frontier.push_back(next);
            }
        cells.push_back(frontier[static_cast<size_t>(Pick(rng, static_cast<int>(frontier.size())))]);
    }
    return cells;
}

// A solved board: the cells' neighbours tied by links (a spanning tree, so
// every piece has a link, and some more), each link one code on both sides.
std::vector<PlacedPiece> SolvedBoard(Rng& rng, const LevelGenerator::Options& o) {
    const int n = static_cast<int>(o.kinds.size());
    auto cells = ConnectedCells(rng, n);
    std::vector<int> kinds = o.kinds;
    rng.Shuffle(kinds);
    std::vector<PlacedPiece> pieces(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        pieces[static_cast<size_t>(i)].line = cells[static_cast<size_t>(i)] / 4;
        pieces[static_cast<size_t>(i)].column = cells[static_cast<size_t>(i)] % 4;
        pieces[static_cast<size_t>(i)].code.kind = kinds[static_cast<size_t>(i)];
    }
    struct Edge {
        int a, b;
        Sides side;  // of a, towards b
    };
    std::vector<Edge> edges;
    // Looking only right and down lists each neighbouring pair once; the left and up views would
    // repeat the same links.
    for (int a = 0; a < n; ++a)
        for (Sides side : {Sides::RIGHT, Sides::DOWN}) {
            auto [dl, dc] = BoardRules::Step(side);
            int to = BoardMoves::CellOf(pieces[static_cast<size_t>(a)].line + dl,
                                        pieces[static_cast<size_t>(a)].column + dc);
            if (!BoardRules::IsOnBoard(pieces[static_cast<size_t>(a)].line + dl,
                                       pieces[static_cast<size_t>(a)].column + dc))
                continue;
            auto b = std::find(cells.begin(), cells.end(), to);
            if (b != cells.end()) edges.push_back({a, static_cast<int>(b - cells.begin()), side});
        }
    rng.Shuffle(edges);
    // Each entry points towards the representative of its linked group, and a piece that points to
    // itself is one. At first every piece is its own group.
    std::vector<int> group(static_cast<size_t>(n));
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](int x) {
        while (group[static_cast<size_t>(x)] != x) x = group[static_cast<size_t>(x)];
        return x;
    };
    // Turned into whole thousandths so that the draw itself works on integers: 0.4 becomes 400.
    const int extraPerMille = static_cast<int>(std::lround(std::clamp(o.extraLinks, 0.0, 1.0) * 1000.0));
    for (const Edge& e : edges) {
        int ra = root(e.a), rb = root(e.b);
        // A link between two separate groups is always kept, which ties every piece in because the
        // cells touch; a link inside one group is kept by chance. Four pieces in a square have
        // four possible links: three join them and the fourth passes at 400 in 1000 by default.
        // The chance is drawn only for such extra links.
        if (ra == rb && !rng.Chance(extraPerMille)) continue;
        group[static_cast<size_t>(ra)] = rb;
        // Codes start at 1 because 0 marks a side without a link.
        int code = 1 + Pick(rng, o.codes);
        pieces[static_cast<size_t>(e.a)].code.sides[static_cast<size_t>(e.side)] = code;
        pieces[static_cast<size_t>(e.b)].code.sides[static_cast<size_t>(BoardRules::Opposite(e.side))] = code;
    }
    return pieces;
}

bool Solved(const std::vector<PlacedPiece>& pieces) { return BoardRules::BoardPasses(BoardLayout::Codes(pieces)); }

// Every piece that can do something is made to do it in the sequence.
bool EveryPieceMatters(std::vector<PlacedPiece> pieces, const std::vector<Move>& sequence) {
    // Flags go by index, so this relies on Apply keeping the pieces in the same order. A move
    // names the cell its piece stands on at that moment, which is why the board is advanced after
    // each one.
    std::vector<bool> used(pieces.size(), false);
    for (const Move& m : sequence) {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].line == m.line && pieces[i].column == m.column) used[i] = true;
        pieces = BoardMoves::Apply(pieces, m);
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!used[i] && PieceKinds::MotionOf(pieces[i].code.kind) != Motion::Fixed) return false;
    return true;
}

// The key holds kinds and side codes by cell but neither taps nor countdowns, so Step clears those
// before asking for it.
std::string Key(const std::vector<PlacedPiece>& pieces) {
    std::vector<PlacedPiece> sorted = pieces;
    std::sort(sorted.begin(), sorted.end(), [](const PlacedPiece& a, const PlacedPiece& b) {
        return BoardMoves::CellOf(a.line, a.column) < BoardMoves::CellOf(b.line, b.column);
    });
    return LevelGenerator::GridText(sorted, "");
}

}  // namespace

LevelGenerator::Search::Search(const Options& o) : options_(o), rng_(o.seed) {
    if (o.kinds.empty() || o.kinds.size() > static_cast<size_t>(BoardMoves::kCells))
        throw std::invalid_argument("a board holds 1 to 16 pieces");
    for (int kind : o.kinds)
        if (!PieceKinds::MotionOf(kind)) throw std::invalid_argument("kind " + std::to_string(kind) + " has no motion");
    if (o.codes < 1) throw std::invalid_argument("at least one side code is needed");
    if (o.minMoves < 1 || o.maxMoves < o.minMoves) throw std::invalid_argument("the range of moves is empty");
    // Not a real layout: every piece sits on cell 0, 0 without side codes, just to ask whether the
    // solver knows the kinds. Unsupported options thus fail here and not in the middle of a
    // search.
    std::vector<PlacedPiece> probe;
    for (int kind : o.kinds) probe.push_back({0, 0, {kind, {}}});
    if (!LevelSolver::CanSolve(probe)) throw std::invalid_argument("the solver does not model every kind asked");
}

bool LevelGenerator::Search::Done() const {
    return tried_ >= options_.tries || static_cast<int>(kept_.size()) >= options_.count;
}

std::size_t LevelGenerator::Search::Step() {
    if (Done()) return 0;
    ++tried_;
    const Options& o = options_;
    auto board = SolvedBoard(rng_, o);
    // Walks of every length up to the longest, so short solutions turn up too.
    const int walk = o.scramble > 0 ? o.scramble : 2 * o.maxMoves;
    // With scramble 0 and maxMoves 6, walk is 12 and the board gets 1 to 12 random moves, or fewer
    // if it runs out of moves.
    const int steps = 1 + Pick(rng_, walk);
    for (int s = 0; s < steps; ++s) {
        auto moves = BoardMoves::Moves(board);
        if (moves.empty()) break;
        board = BoardMoves::Apply(board, moves[static_cast<size_t>(Pick(rng_, static_cast<int>(moves.size())))]);
    }
    // A level starts with every fuse whole and no countdown running,
    // whatever the walk did to them.
    for (auto& p : board) {
        p.taps = 0;
        p.counting = false;
    }
    // A solved board is dropped before it enters seen_. Any other is entered before it is solved,
    // so a layout that is rejected later is not searched again. The 1 returned is not added to
    // searched_.
    if (Solved(board) || !seen_.insert(Key(board)).second) return 1;
    std::optional<LevelSolver::Solution> solution;
    try {
        solution = LevelSolver::Solve(board, o.maxStates);
    } catch (const LevelSolver::TooLarge&) {
        // A search that hit the bound is charged the whole bound, so a caller sharing out work by
        // the returned number sees its cost.
        searched_ += o.maxStates;
        return o.maxStates;
    }
    // A board with no solution was searched to its end, under the bound.
    const std::size_t work = solution ? solution->states : o.maxStates;
    searched_ += work;
    // Random moves can undo one another, so the length of the walk does not give the difficulty;
    // the range is tested against the solver's fewest moves.
    if (!solution || solution->moves < o.minMoves || solution->moves > o.maxMoves) return work;
    if (o.everyPieceMatters && !EveryPieceMatters(board, solution->sequence)) return work;
    std::set<int> codes;
    for (auto& p : board)
        for (int c : p.code.sides)
            if (c != 0) codes.insert(c);
    kept_.push_back({board, solution->moves, solution->states, static_cast<int>(codes.size())});
    return work;
}

std::vector<LevelGenerator::Candidate> LevelGenerator::Generate(const Options& o) {
    Search search(o);
    while (!search.Done()) search.Step();
    return search.Kept();
}

// An empty cell is written as 0 and a piece as its kind followed by four side codes, so kind 2
// with sides 0, 3, 0, 0 gives 2-0-3-0-0. Each row but the last ends in a bar.
std::string LevelGenerator::GridText(const std::vector<PlacedPiece>& pieces, const std::string& indent) {
    std::ostringstream out;
    for (int l = 0; l < 4; ++l) {
        out << indent;
        for (int c = 0; c < 4; ++c) {
            auto p = std::find_if(pieces.begin(), pieces.end(),
                                  [&](const PlacedPiece& q) { return q.line == l && q.column == c; });
            if (p == pieces.end())
                out << '0';
            else
                out << p->code.kind << '-' << p->code.sides[0] << '-' << p->code.sides[1] << '-' << p->code.sides[2]
                    << '-' << p->code.sides[3];
            if (c < 3) out << ", ";
        }
        if (l < 3) out << " |";
        out << '\n';
    }
    return out.str();
}

void LevelGenerator::WriteLevel(std::ostream& out, const Candidate& c, const std::string& id, const std::string& name) {
    out << "    <!-- fewest moves " << c.moves << ", " << c.states << " positions searched, " << c.distinctCodes
        << " codes -->\n";
    out << "    <Level id=\"" << id << "\">\n";
    out << "      <name>" << name << "</name>\n";
    out << "      <moves>" << c.moves << "</moves>\n";
    out << "      <grid>\n" << GridText(c.pieces, "        ") << "      </grid>\n";
    out << "    </Level>\n";
}
