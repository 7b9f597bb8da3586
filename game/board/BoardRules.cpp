/*
 * Applies the link rule to plain code tables and keeps no state. A board check runs from
 * BoardPasses through SquarePasses to FacingCodes, which gathers what the neighbours show, and on
 * to IsLinked, which compares side by side. The turn functions only reorder four codes and return
 * a copy.
 */
#include "game/board/BoardRules.h"

Sides BoardRules::Opposite(Sides side) { return static_cast<Sides>((SideIndex(side) + 2) % 4); }

std::array<int, 2> BoardRules::Step(Sides side) {
    switch (side) {
        case Sides::RIGHT: return {0, 1};
        case Sides::DOWN: return {1, 0};
        case Sides::LEFT: return {0, -1};
        case Sides::UP: return {-1, 0};
    }
    return {0, 0};
}

SideCodes BoardRules::FacingCodes(const CodeTable& board, int line, int column) {
    SideCodes facing{};
    for (int i = 0; i < 4; ++i) {
        auto side = static_cast<Sides>(i);
        auto [dl, dc] = Step(side);
        int l = line + dl, c = column + dc;
        // Skipped sides keep the 0 from the initializer, so a non-blank side at the border or
        // beside an empty cell cannot link.
        if (!IsOnBoard(l, c) || !board[l][c]) continue;
        facing[i] = (*board[l][c])[SideIndex(Opposite(side))];
    }
    return facing;
}

// A blank own side demands nothing: {1,0,0,0} passes against {1,5,0,0}. The neighbour's 5 fails
// only in its own check, so BoardPasses has to visit both pieces.
bool BoardRules::IsLinked(const SideCodes& own, const SideCodes& facing) {
    for (int i = 0; i < 4; ++i)
        if (own[i] != 0 && own[i] != facing[i]) return false;
    return true;
}

std::array<bool, 4> BoardRules::LinkedSides(const SideCodes& own, const SideCodes& facing) {
    std::array<bool, 4> linked{};
    // Two blanks are equal as well; the test for > 0 keeps them from counting as a link.
    for (int i = 0; i < 4; ++i) linked[i] = own[i] > 0 && own[i] == facing[i];
    return linked;
}

bool BoardRules::SquarePasses(const CodeTable& board, const SideCodes& own, int line, int column) {
    return IsLinked(own, FacingCodes(board, line, column));
}

bool BoardRules::BoardPasses(const CodeTable& board) {
    for (int l = 0; l < kSize; ++l)
        for (int c = 0; c < kSize; ++c)
            if (board[l][c] && !SquarePasses(board, *board[l][c], l, c)) return false;
    return true;
}

SideCodes BoardRules::QuarterTurn(const SideCodes& codes) {
    SideCodes out{};
    // {1,2,3,4} becomes {4,1,2,3}, and QuarterTurnBack restores it.
    for (int i = 0; i < 4; ++i) out[i] = codes[(i + 3) % 4];
    return out;
}

SideCodes BoardRules::QuarterTurnBack(const SideCodes& codes) {
    SideCodes out{};
    for (int i = 0; i < 4; ++i) out[i] = codes[(i + 1) % 4];
    return out;
}

SideCodes BoardRules::HalfTurn(const SideCodes& codes) {
    SideCodes out{};
    for (int i = 0; i < 4; ++i) out[i] = codes[(i + 2) % 4];
    return out;
}
