#include "game/board/LevelSolver.h"

#include <deque>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"

int LevelSolver::TurnStates(int kind) {
    switch (kind) {
        case 0: return 1;
        case 1: return 4;
        case 2: return 2;
        default: return 0;
    }
}

bool LevelSolver::CanSolve(const std::vector<PlacedPiece>& pieces) {
    std::size_t states = 1;
    for (auto& p : pieces) {
        int n = TurnStates(p.code.kind);
        if (n == 0) return false;
        states *= static_cast<std::size_t>(n);
        if (states > kMaxStates) return false;
    }
    return true;
}

std::vector<PlacedPiece> LevelSolver::AfterTaps(const std::vector<PlacedPiece>& pieces, const std::vector<int>& taps) {
    auto out = pieces;
    for (std::size_t i = 0; i < out.size() && i < taps.size(); ++i) {
        auto& sides = out[i].code.sides;
        for (int t = 0; t < taps[i]; ++t)
            sides = out[i].code.kind == 2 ? BoardRules::HalfTurn(sides) : BoardRules::QuarterTurn(sides);
    }
    return out;
}

std::optional<LevelSolver::Solution> LevelSolver::Solve(const std::vector<PlacedPiece>& pieces) {
    if (!CanSolve(pieces))
        throw std::invalid_argument("the solver only knows pieces of kinds 0, 1 and 2 on boards of at most " +
                                    std::to_string(kMaxStates) + " turn states");
    // A state is a mixed-radix number: digit i is how often piece i has turned.
    const std::size_t n = pieces.size();
    std::vector<std::size_t> radix(n), weight(n);
    std::size_t total = 1;
    for (std::size_t i = 0; i < n; ++i) {
        radix[i] = static_cast<std::size_t>(TurnStates(pieces[i].code.kind));
        weight[i] = total;
        total *= radix[i];
    }
    auto digits = [&](std::size_t state) {
        std::vector<int> d(n);
        for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<int>(state / weight[i] % radix[i]);
        return d;
    };

    std::vector<int> distance(total, -1);
    std::deque<std::size_t> queue{0};
    distance[0] = 0;
    while (!queue.empty()) {
        std::size_t state = queue.front();
        queue.pop_front();
        auto taps = digits(state);
        if (BoardRules::BoardPasses(BoardLayout::Codes(AfterTaps(pieces, taps))))
            return Solution{distance[state], taps};
        for (std::size_t i = 0; i < n; ++i) {
            if (radix[i] < 2) continue;
            std::size_t d = state / weight[i] % radix[i];
            std::size_t next = state - d * weight[i] + ((d + 1) % radix[i]) * weight[i];
            if (distance[next] >= 0) continue;
            distance[next] = distance[state] + 1;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}
