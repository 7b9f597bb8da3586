/*
 * Turns the live squares of a Grid into the solver's PlacedPiece list and tells whether the board
 * is at rest. Read walks the cells row by row, takes the kind from the object's name through
 * KindOf, and adds a bomb's taps or a running countdown from the components on the square.
 * Calmness looks at the same squares on its own, so a caller who wants a settled position has to
 * ask for it besides Read.
 */
#include "game/board/LiveBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/board/BombSquare.h"
#include "game/board/DraggableSquare.h"
#include "game/board/FlickerSquare.h"
#include "game/board/Grid.h"
#include "game/board/PieceKinds.h"
#include "game/board/ProblemSquare.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"

int LiveBoard::KindOf(const Square& square) {
    // "SquareBody": the template's name without its folder.
    static const std::string body = [] {
        const std::string prefix = LevelUtil::kSquarePathPrefix;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole prefix.
        return prefix.substr(prefix.rfind('/') + 1);
    }();
    const std::string& name = square.gameObject().Name();
    // One to four digits must follow the body name, so kind stays at or below 9999 and cannot
    // overflow. "SquareBody12" gives 12.
    if (name.size() <= body.size() || name.size() > body.size() + 4 || name.compare(0, body.size(), body) != 0)
        return -1;
    int kind = 0;
    for (size_t i = body.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        kind = kind * 10 + (name[i] - '0');
    }
    // A well-formed number still gives -1 when no motion is known for it.
    return PieceKinds::MotionOf(kind) ? kind : -1;
}

std::vector<PlacedPiece> LiveBoard::Read(const Grid& grid, std::vector<std::string>* unknown) {
    std::vector<PlacedPiece> pieces;
    Read(grid, pieces, unknown);
    return pieces;
}

// Empties pieces but appends to unknown, so names from earlier calls stay in it.
void LiveBoard::Read(const Grid& grid, std::vector<PlacedPiece>& pieces, std::vector<std::string>* unknown) {
    pieces.clear();
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c) {
            const Square* square = grid.Squares()[static_cast<size_t>(l)][static_cast<size_t>(c)].Get();
            if (!square) continue;
            const int kind = KindOf(*square);
            // The cell of a skipped piece looks empty to whoever uses the list.
            if (kind < 0) {
                if (unknown) unknown->push_back(square->gameObject().Name());
                continue;
            }
            PlacedPiece p;
            p.line = l;
            p.column = c;
            p.code = {kind, square->sides};
            if (const auto* bomb = square->GetComponent<BombSquare>()) {
                // What counts is the taps still to come before the blast.
                const int left = std::clamp(bomb->_currentTimes, 0, PieceKinds::kBombFuse);
                // A full count left gives 0 taps; none left gives kBombFuse, the lit state.
                p.taps = PieceKinds::kBombFuse - left;
            }
            if (const auto* timed = square->GetComponent<ProblemSquare>())
                p.counting = timed->_isChanged && timed->_currentTime > 0;
            pieces.push_back(p);
        }
}

// Gathers both flags over the whole board. Kinds are not checked, so a piece that Read leaves out
// can still make the board restless.
LiveBoard::Calm LiveBoard::Calmness(const Grid& grid) {
    Calm calm;
    for (const auto& line : grid.Squares())
        for (const auto& cell : line) {
            const Square* square = cell.Get();
            if (!square) continue;
            if (const auto* turning = square->GetComponent<RotatableSquare>(); turning && turning->_isRotating)
                calm.moving = true;
            if (const auto* dragged = square->GetComponent<DraggableSquare>(); dragged && dragged->isDraging)
                calm.moving = true;
            if (const auto* flicked = square->GetComponent<FlickerSquare>(); flicked && flicked->_isMoving)
                calm.moving = true;
            // A lit bomb still on the board blows up in a moment.
            if (const auto* bomb = square->GetComponent<BombSquare>(); bomb && bomb->Lit()) calm.moving = true;
            // Wider than the countdown test in Read, which also wants time left: a piece whose
            // time is up but is still changed reads as not counting, yet the board is not still.
            if (const auto* timed = square->GetComponent<ProblemSquare>(); timed && timed->_isChanged)
                calm.counting = true;
        }
    return calm;
}
