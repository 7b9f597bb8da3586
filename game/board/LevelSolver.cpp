/*
 * Solves a board by breadth-first search over positions packed into one byte per cell. Solve
 * checks the piece kinds and builds a Search, whose constructor turns the pieces into a start
 * position. Run then takes positions from a growing node list in order, lets Expand emit the
 * result of each move, drops those the VisitedSet already knows and stops at the first that passes
 * the link rule. Nodes name their parent by index, so Answer can walk back from the found one to
 * its moves. Play goes through BoardMoves instead and shares none of this.
 */
#include "game/board/LevelSolver.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/board/BoardRules.h"

namespace {

// A position: for each cell 0 when it is empty, else 1 + type * 4 + turns,
// where type numbers the distinct pieces (kind and codes as laid out) and
// turns counts quarter turns clockwise (a bomb's taps: at kBombFuse its
// fuse is out), plus kCounting while a timed piece counts down. Pieces that
// look the same share a type, so swapping two of them is the same position.
using Cells = std::array<std::uint8_t, BoardMoves::kCells>;
// Sixteen types with four turns each reach at most 1 + 15 * 4 + 3 = 64, so a cell value stays
// clear of the kCounting bit. Type 2 at 3 turns is 12, and 140 while it counts down.
constexpr int kMaxTypes = 16;
constexpr std::uint8_t kCounting = 0x80;

struct PieceType {
    Motion motion = Motion::Fixed;
    std::int32_t kind = 0;
    // The codes after 0 to 3 quarter turns.
    std::array<SideCodes, 4> turned{};
    // The fewest turns that show the same codes: turns that look alike are
    // one position (not for a bomb, whose taps count towards its fuse).
    std::array<std::uint8_t, 4> canonical{};
};

struct Node {
    Cells cells;
    // Index of the position this one was reached from; UINT32_MAX marks the start, where Answer
    // stops.
    std::uint32_t parent;
    std::uint16_t move;  // from cell, to cell, action, direction: 4 + 4 + 3 + 2 bits
};

// A cell needs four bits: from 5 to 6 gives 5 + 6 * 16 = 101 in the low byte. Moves without a
// direction pass RIGHT as a filler.
std::uint16_t PackMove(int from, int to, Move::Action action, Sides direction) {
    return static_cast<std::uint16_t>(from | to << 4 | static_cast<int>(action) << 8 | SideIndex(direction) << 11);
}

Move UnpackMove(std::uint16_t m) {
    Move out;
    int from = m & 15, to = m >> 4 & 15;
    out.line = from / 4;
    out.column = from % 4;
    out.toLine = to / 4;
    out.toColumn = to % 4;
    out.action = static_cast<Move::Action>(m >> 8 & 7);
    out.direction = static_cast<Sides>(m >> 11 & 3);
    return out;
}

// The positions seen so far: open addressing over indices into the node list.
class VisitedSet {
public:
    // Refers to the caller's list, which must outlive the set. The slots hold indices, so the list
    // may reallocate as it grows.
    explicit VisitedSet(const std::vector<Node>& nodes) : nodes_(nodes), slots_(1u << 12, kFree) {}

    // Adds the node's position; false when it was there already.
    bool Insert(std::uint32_t index) {
        // At most half the slots are filled, so a probe is sure to meet a free one. With 4096
        // slots, the 2049th position doubles the table first.
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        return Place(index, true);
    }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;

    // Reads the 16 cells as two 64-bit halves. The last shift folds high bits into the low ones,
    // by which the mask picks a slot.
    static std::uint64_t Hash(const Cells& c) {
        std::uint64_t a, b;
        std::memcpy(&a, c.data(), 8);
        std::memcpy(&b, c.data() + 8, 8);
        std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return h ^ (h >> 29);
    }

    // Probes from the hashed slot onwards, wrapping at the end. The node must already be in the
    // list, since its cells are read through the index.
    bool Place(std::uint32_t index, bool checkEqual) {
        const Cells& key = nodes_[index].cells;
        // Stands in for a modulus: the slot count starts at 4096 and only doubles, so it stays a
        // power of two.
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kFree) {
                slots_[i] = index;
                ++count_;
                return true;
            }
            if (checkEqual && nodes_[slots_[i]].cells == key) return false;
        }
    }

    void Grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, kFree);
        old.swap(slots_);
        count_ = 0;
        // The stored positions all differ, so they are placed again without comparing cells; Place
        // counts them afresh from 0.
        for (auto index : old)
            if (index != kFree) Place(index, false);
    }

    const std::vector<Node>& nodes_;
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
};

class Search {
public:
    explicit Search(const std::vector<PlacedPiece>& pieces) {
        for (auto& p : pieces) {
            // A bomb's codes as given have turned once per tap so far.
            const bool bomb = PieceKinds::MotionOf(p.code.kind) == Motion::Bomb;
            const int turns = bomb ? p.taps : 0;
            SideCodes base = p.code.sides;
            // Turning a bomb back by its taps gives its codes at zero taps, so like bombs share a
            // type however far each has burnt.
            for (int t = 0; t < turns; ++t) base = BoardRules::QuarterTurnBack(base);
            int type = TypeOf({p.code.kind, base});
            start_[BoardMoves::CellOf(p.line, p.column)] =
                static_cast<std::uint8_t>((1 + type * 4 + turns) | (p.counting ? kCounting : 0));
        }
        for (int cell = 0; cell < BoardMoves::kCells; ++cell)
            for (int side = 0; side < 4; ++side) {
                auto [dl, dc] = BoardRules::Step(static_cast<Sides>(side));
                int l = cell / 4 + dl, c = cell % 4 + dc;
                // -1 marks a side on the board's edge, which SquarePasses treats like an empty
                // neighbour.
                neighbour_[cell][side] = BoardRules::IsOnBoard(l, c) ? BoardMoves::CellOf(l, c) : -1;
            }
    }

    std::optional<LevelSolver::Solution> Run(const LevelSolver::Limits& limits) {
        using Clock = std::chrono::steady_clock;
        const auto maxTime = limits.maxTime;
        const std::size_t maxStates = limits.maxStates;
        // Without a time bound the deadline is the clock's last moment, so the check below needs
        // no special case.
        const auto deadline = maxTime > Clock::duration::zero() ? Clock::now() + maxTime : Clock::time_point::max();
        std::vector<Node> nodes;
        VisitedSet seen(nodes);
        nodes.push_back({start_, UINT32_MAX, 0});
        seen.Insert(0);
        if (Passes(start_)) return Answer(nodes, 0);
        // Positions are searched in order of their distance from the start:
        // those before layerEnd are depth moves away.
        std::size_t layerEnd = 1;
        int depth = 0;
        // The node list doubles as the queue: nodes before at are expanded, the rest wait. If the
        // start yields 5 new positions, they are nodes 1 to 5, and at 1 depth becomes 1 and
        // layerEnd 6.
        for (std::uint32_t at = 0; at < nodes.size(); ++at) {
            if (at == layerEnd) {
                ++depth;
                layerEnd = nodes.size();
            }
            // Positions are tested when they are found, so those at depth maxMoves need no
            // expanding. With maxMoves 0 only the start itself is tested.
            if (limits.maxMoves >= 0 && depth >= limits.maxMoves) return std::nullopt;
            // The clock is read now and then: a position takes well under a microsecond.
            if ((at & 0x3FF) == 0x3FF) {
                if (limits.cancel && limits.cancel->load(std::memory_order_relaxed))
                    throw LevelSolver::Cancelled("the search was called off");
                if (Clock::now() > deadline)
                    throw LevelSolver::TooLarge(
                        "the search gave up after " +
                        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(maxTime).count()) +
                        " ms and " + std::to_string(nodes.size()) + " board positions");
            }
            std::optional<std::uint32_t> found;
            const Cells current = nodes[at].cells;  // the list grows while it is expanded
            Expand(current, [&](const Cells& next, std::uint16_t move) {
                if (found) return;
                // Added before the lookup because the set compares by index. A duplicate leaves no
                // slot behind, so it can be popped again.
                nodes.push_back({next, at, move});
                auto index = static_cast<std::uint32_t>(nodes.size() - 1);
                if (!seen.Insert(index)) {
                    nodes.pop_back();
                    return;
                }
                // Comes before the link test, so a solving position that would be number maxStates
                // + 1 still ends in TooLarge.
                if (nodes.size() > maxStates)
                    throw LevelSolver::TooLarge("the search gave up after " + std::to_string(maxStates) +
                                                " board positions");
                // Layers are searched in order, so the first position that passes is at the
                // smallest distance. Expand runs on, and its later moves are ignored above.
                if (Passes(next)) found = index;
            });
            if (found) return Answer(nodes, *found);
        }
        // The queue ran dry: every reachable position was seen and none passes.
        return std::nullopt;
    }

    // The moves from the start position and where each leads.
    std::vector<std::pair<Move, std::vector<PlacedPiece>>> Successors() const {
        std::vector<std::pair<Move, std::vector<PlacedPiece>>> out;
        // No VisitedSet filters these, so two moves that lead to the same position are both
        // listed.
        Expand(start_,
               [&](const Cells& next, std::uint16_t move) { out.emplace_back(UnpackMove(move), Decode(next)); });
        return out;
    }

private:
    // Finds the type with this kind and these unturned codes, or adds it. A new kind must be one
    // MotionOf knows, since the answer is dereferenced unchecked.
    int TypeOf(const PieceCode& code) {
        for (int t = 0; t < typeCount_; ++t)
            if (types_[t].kind == code.kind && types_[t].turned[0] == code.sides) return t;
        if (typeCount_ == kMaxTypes) throw std::logic_error("a board holds at most 16 pieces");
        int t = typeCount_++;
        PieceType& type = types_[t];
        type.kind = code.kind;
        type.motion = *PieceKinds::MotionOf(code.kind);
        type.turned[0] = code.sides;
        for (int i = 1; i < 4; ++i) type.turned[i] = BoardRules::QuarterTurn(type.turned[i - 1]);
        // With codes 1, 0, 1, 0 two quarter turns look like none, so canonical becomes 0, 1, 0, 1;
        // four equal codes give 0, 0, 0, 0. The inner loop stops at i at the latest.
        for (int i = 0; i < 4; ++i) {
            int first = 0;
            if (type.motion == Motion::Bomb)
                first = i;
            else
                while (type.turned[first] != type.turned[i]) ++first;
            type.canonical[i] = static_cast<std::uint8_t>(first);
        }
        return t;
    }

    // The cell must not be empty: 0 would decode as type 0 with -1 turns. For 140 the flag is
    // dropped, and 11 / 4 gives type 2, 11 % 4 gives 3 turns.
    static int TypeIn(std::uint8_t cell) { return ((cell & ~kCounting) - 1) / 4; }
    static int TurnsIn(std::uint8_t cell) { return ((cell & ~kCounting) - 1) % 4; }
    static std::uint8_t Cell(int type, int turns, bool counting) {
        return static_cast<std::uint8_t>((1 + type * 4 + turns) | (counting ? kCounting : 0));
    }
    const SideCodes& CodesOf(std::uint8_t cell) const { return types_[TypeIn(cell)].turned[TurnsIn(cell)]; }

    // Compares each nonzero side code with the one facing it, two sides on. Off the board or next
    // to an empty cell the facing code counts as 0, so the piece fails.
    bool SquarePasses(const Cells& cells, int i) const {
        const SideCodes& own = CodesOf(cells[i]);
        for (int side = 0; side < 4; ++side) {
            // A blank side asks for nothing, even beside a coded one; that neighbour fails in its
            // own check.
            if (!own[side]) continue;
            int n = neighbour_[i][side];
            std::int32_t facing = n >= 0 && cells[n] ? CodesOf(cells[n])[(side + 2) % 4] : 0;
            if (own[side] != facing) return false;
        }
        return true;
    }

    // Needs every piece linked; a board without pieces passes. The countdown flag plays no part,
    // as CodesOf masks it out.
    bool Passes(const Cells& cells) const {
        for (int i = 0; i < BoardMoves::kCells; ++i)
            if (cells[i] && !SquarePasses(cells, i)) return false;
        return true;
    }

    // Writes the codes as turned along with a bomb's taps, the form the constructor undoes, so the
    // result can start a new Search.
    std::vector<PlacedPiece> Decode(const Cells& cells) const {
        std::vector<PlacedPiece> out;
        for (int i = 0; i < BoardMoves::kCells; ++i) {
            if (!cells[i]) continue;
            const PieceType& t = types_[TypeIn(cells[i])];
            PlacedPiece p{i / 4, i % 4, {t.kind, CodesOf(cells[i])}};
            if (t.motion == Motion::Bomb) p.taps = TurnsIn(cells[i]);
            p.counting = (cells[i] & kCounting) != 0;
            out.push_back(p);
        }
        return out;
    }

    // Calls emit once for each move open from this position. A pending blast or countdown, at the
    // first such cell, replaces the ordinary moves.
    template <class Emit>
    void Expand(const Cells& cells, Emit&& emit) const {
        // A lit bomb blows up, and a counting timed piece is tapped again or
        // waited for, before anything else happens.
        for (int i = 0; i < BoardMoves::kCells; ++i) {
            if (!cells[i]) continue;
            const PieceType& t = types_[TypeIn(cells[i])];
            if (t.motion == Motion::Bomb && TurnsIn(cells[i]) == PieceKinds::kBombFuse) {
                Cells next = cells;
                next[i] = 0;
                emit(next, PackMove(i, i, Move::Action::Explode, Sides::RIGHT));
                return;
            }
            if (cells[i] & kCounting) {
                Tap(cells, i, emit);
                Cells next = cells;
                // Waiting lets the piece turn back: + 3 modulo 4 is one quarter turn less, so 1
                // becomes 0 and 0 becomes 3. The flag goes out with it.
                next[i] = Cell(TypeIn(cells[i]), t.canonical[(TurnsIn(cells[i]) + 3) % 4], false);
                emit(next, PackMove(i, i, Move::Action::Wait, Sides::RIGHT));
                return;
            }
        }
        CellSet occupied = 0;
        for (int i = 0; i < BoardMoves::kCells; ++i)
            if (cells[i]) occupied |= BoardMoves::Bit(i);
        // Moves the whole cell byte, so the piece keeps its turns. No countdown flag can be set
        // here, as the loop above would have returned.
        auto moveTo = [&](int from, int to, Move::Action action, Sides direction) {
            Cells next = cells;
            next[to] = next[from];
            next[from] = 0;
            emit(next, PackMove(from, to, action, direction));
        };
        for (int i = 0; i < BoardMoves::kCells; ++i) {
            if (!cells[i]) continue;
            const PieceType& t = types_[TypeIn(cells[i])];
            switch (t.motion) {
                case Motion::Fixed: break;
                case Motion::QuarterTurn:
                case Motion::HalfTurn:
                case Motion::Bomb:
                case Motion::Timed: Tap(cells, i, emit); break;
                case Motion::Flick:
                    for (int s = 0; s < 4; ++s)
                        if (auto stop = BoardMoves::FlickStop(occupied, i, static_cast<Sides>(s)))
                            moveTo(i, *stop, Move::Action::Flick, static_cast<Sides>(s));
                    break;
                default: {
                    // The remaining motions are drags; BoardMoves gives their reachable cells as
                    // one bit each.
                    CellSet targets = BoardMoves::Targets(t.motion, occupied, i);
                    for (int to = 0; to < BoardMoves::kCells; ++to)
                        if (targets & BoardMoves::Bit(to)) moveTo(i, to, Move::Action::Drag, Sides::RIGHT);
                }
            }
        }
    }

    // A tap on the turning piece on cell i, unless it shows the same codes
    // afterwards (a bomb's tap always counts: it burns the fuse).
    template <class Emit>
    void Tap(const Cells& cells, int i, Emit&& emit) const {
        const int type = TypeIn(cells[i]), turns = TurnsIn(cells[i]);
        const PieceType& t = types_[type];
        // A bomb's count needs no wrapping, since Expand returns before tapping a lit one. With
        // canonical 0, 1, 0, 1 a quarter turn from 1 gives 2, stored as 0, while a half turn
        // changes nothing and is no move.
        const int turned =
            t.motion == Motion::Bomb ? turns + 1 : t.canonical[(turns + (t.motion == Motion::HalfTurn ? 2 : 1)) % 4];
        if (turned == turns) return;
        Cells next = cells;
        next[i] = Cell(type, turned, false);
        // Linked by its own turn, a timed piece's countdown stops at once.
        if (t.motion == Motion::Timed && !SquarePasses(next, i)) next[i] |= kCounting;
        emit(next, PackMove(i, i, Move::Action::Tap, Sides::RIGHT));
    }

    // Follows the parents back to the start, putting each move in front so that the sequence ends
    // up in playing order.
    static LevelSolver::Solution Answer(const std::vector<Node>& nodes, std::uint32_t at) {
        LevelSolver::Solution s;
        s.states = nodes.size();
        for (; nodes[at].parent != UINT32_MAX; at = nodes[at].parent)
            s.sequence.insert(s.sequence.begin(), UnpackMove(nodes[at].move));
        s.moves = static_cast<int>(s.sequence.size());
        return s;
    }

    Cells start_{};
    std::array<std::array<int, 4>, BoardMoves::kCells> neighbour_{};
    // Only the first typeCount_ entries are filled; a cell's type number is an index into them.
    std::array<PieceType, kMaxTypes> types_{};
    int typeCount_ = 0;
};

}  // namespace

bool LevelSolver::CanSolve(const std::vector<PlacedPiece>& pieces) {
    for (auto& p : pieces)
        if (!PieceKinds::MotionOf(p.code.kind)) return false;
    return true;
}

// Leaves maxMoves and cancel at their defaults: any length, and no way to call the search off.
std::optional<LevelSolver::Solution> LevelSolver::Solve(const std::vector<PlacedPiece>& pieces, std::size_t maxStates,
                                                        std::chrono::steady_clock::duration maxTime) {
    Limits limits;
    limits.maxStates = maxStates;
    limits.maxTime = maxTime;
    return Solve(pieces, limits);
}

// Kinds are checked before the Search is built, because its constructor relies on each having a
// motion.
std::optional<LevelSolver::Solution> LevelSolver::Solve(const std::vector<PlacedPiece>& pieces, const Limits& limits) {
    for (auto& p : pieces)
        if (!PieceKinds::MotionOf(p.code.kind))
            throw std::invalid_argument("the solver does not know piece kind " + std::to_string(p.code.kind));
    return Search(pieces).Run(limits);
}

std::vector<std::pair<Move, std::vector<PlacedPiece>>> LevelSolver::Successors(const std::vector<PlacedPiece>& pieces) {
    return Search(pieces).Successors();
}

// Works on a copy, one move after another; with no moves the pieces come back unchanged.
std::vector<PlacedPiece> LevelSolver::Play(const std::vector<PlacedPiece>& pieces, const std::vector<Move>& moves) {
    auto out = pieces;
    for (auto& m : moves) out = BoardMoves::Apply(out, m);
    return out;
}
