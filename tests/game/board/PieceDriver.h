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
#include "game/autoplay/MoveGestures.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardRules.h"
#include "game/board/BombSquare.h"
#include "game/board/Grid.h"
#include "game/board/PlacedPiece.h"
#include "game/board/ProblemSquare.h"
#include "game/board/Square.h"

namespace piecedriver {

// Finger steps of a drag, world units a frame: slower than any piece's cap.
constexpr float kFingerStep = MoveGestures::kFingerStep;

inline engine::Vector3 CellCentre(const Grid& grid, int line, int column) {
    return MoveGestures::CellCentre(grid, line, column);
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

// Makes the move on the board, where pieces is the position before it as
// the rules see it, and waits until every piece has settled.
inline void Play(engine::testing::Harness& h, const Grid& grid, const std::vector<PlacedPiece>& pieces,
                 const Move& move) {
    SCOPED_TRACE(move.Describe());
    FingerStroke stroke;
    try {
        stroke = MoveGestures::StrokeFor(grid, pieces, move);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return;
    }
    switch (stroke.kind) {
        case FingerStroke::Kind::Tap:
            h.Tap(stroke.points.front());
            h.StepSeconds(0.4f);
            return;
        case FingerStroke::Kind::Flick:
            h.Flick(stroke.points.front(), stroke.flick,
                    MoveGestures::kFlickFrames * engine::testing::Harness::kDefaultDt);
            h.StepSeconds(1.f);
            return;
        case FingerStroke::Kind::Drag: DragThrough(h, stroke.points); return;
        case FingerStroke::Kind::Wait: h.StepSeconds(stroke.seconds); return;
    }
}

// The board holds the pieces as the rules see them: the same cells, the
// same side codes, and every holder resting on its cell.
inline ::testing::AssertionResult Holds(const Grid& grid, const std::vector<PlacedPiece>& expected) {
    std::string why = MoveGestures::Differences(grid, expected);
    if (why.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

}  // namespace piecedriver
