#pragma once
// The on-screen moves counter of a level: shows the moves left and sets its
// animator's triggers as the count runs low ("halfMoves" at 7 and 6,
// "finalMoves" at 5 and below, again on every such change), so the scene's
// animation can warn the player.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class MovesGUI : public engine::Component {
public:
    static constexpr const char* kHalfMovesTrigger = "halfMoves";
    static constexpr const char* kFinalMovesTrigger = "finalMoves";
    // Set when an undo gives the count back above the warnings (8 or more).
    static constexpr const char* kRestMovesTrigger = "restMoves";

    // Takes the animator and the first text of the counter and shows the
    // allowance; sets no trigger, even for a small allowance.
    void Initialize(int totalMoves);
    void ChangesMoves(int change);
    // Shows moves as the count (an undo gives moves back): the warning
    // triggers as ChangesMoves sets them, and "restMoves" at 8 or more.
    void SetMoves(int moves);

    int TotalMoves() const { return _totalMoves; }
    int CurrentMoves() const { return _currentMoves; }

private:
    void CalculateMoves();
    void Show();

    int _totalMoves = 0;
    int _currentMoves = 0;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _movesText;
};
