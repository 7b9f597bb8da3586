/*
 * Keeps the count of moves left, writes it to the counter's text and picks the animator trigger
 * for it. Initialize must run first, because the other methods use the animator and text it finds
 * without checking them.
 */
#include "game/play/MovesGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void MovesGUI::Initialize(int totalMoves) {
    _totalMoves = _currentMoves = totalMoves;
    _animator = GetComponent<engine::Animator>();
    _movesText = GetComponentInChildren<engine::Text>();
    Show();
}

void MovesGUI::ChangesMoves(int change) {
    _currentMoves += change;
    Show();
    CalculateMoves();
}

void MovesGUI::SetMoves(int moves) {
    _currentMoves = moves;
    Show();
    if (_currentMoves >= 8)
        _animator->SetTrigger(kRestMovesTrigger);
    else
        CalculateMoves();
}

void MovesGUI::CalculateMoves() {
    // The lower limit is tested first: 5 sets only the final trigger, 7 the half one, and 8 none.
    if (_currentMoves <= 5)
        _animator->SetTrigger(kFinalMovesTrigger);
    else if (_currentMoves <= 7)
        _animator->SetTrigger(kHalfMovesTrigger);
}

void MovesGUI::Show() { _movesText->text = std::to_string(_currentMoves); }
