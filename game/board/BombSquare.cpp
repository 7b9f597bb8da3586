#include "game/board/BombSquare.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

void BombSquare::OnCreate() {
    RotatableSquare::OnCreate();
    _interactionStart = false;
    _isPause = false;
    _currentTimes = TimesToExplod;
    ShowTimes();
}

void BombSquare::ShowTimes() {
    if (TimesText) TimesText->text = std::to_string(_currentTimes > 0 ? _currentTimes : 0);
}

void BombSquare::OnTap(engine::TapGesture& sender) {
    const bool idle = !_isRotating;
    RotatableSquare::OnTap(sender);
    _interactionStart = true;
    if (!idle || !_isRotating || exploded_) return;  // a tap the turn dropped burns nothing
    if (_currentTimes > 0) --_currentTimes;
    ShowTimes();
    if (Lit() && !burning_) StartRoutine(Burn());
}

void BombSquare::OnPause(bool pause) { _isPause = pause; }

engine::Routine BombSquare::Burn() {
    burning_ = true;
    // Its last turn ends first, and is counted first.
    while (_isRotating) co_await engine::NextFrame{};
    for (float left = kBlastSeconds; left > 0;) {
        co_await engine::NextFrame{};
        if (!_isPause) left -= engine::Time::DeltaTime();
    }
    burning_ = false;
    // Decided at the blast: a board solved meanwhile (by this turn or a
    // quicker move) stays solved, and an ended level is left alone. Tapped
    // again, it burns again.
    const Grid* grid = _square->Grid.Get();
    if (grid && (grid->PlayEnded() || grid->CheckGrid())) co_return;
    Explode();
}

void BombSquare::Explode() {
    if (exploded_) return;
    exploded_ = true;
    ::Square& square = *_square;
    engine::Ref<engine::Transform> holder = transform().Parent();
    if (BlastEffect) engine::Instantiate(BlastEffect)->transform().SetPosition(transform().Position());
    // Off the board and blank before the move is counted: the board is
    // checked without it, and no link effect shows where it was.
    if (square.Grid) square.Grid->RemoveSquare(&square);
    square.sides = {};
    square.FininshInteracion();
    // Hidden, not destroyed: an undo brings it back. The holder takes the
    // body with it; the detached number is hidden on its own.
    for (auto& part : square.ObjectsToMove)
        if (part) part->gameObject().SetActive(false);
    if (holder)
        holder->gameObject().SetActive(false);
    else
        gameObject().SetActive(false);
}

void BombSquare::Rewind(std::int32_t timesLeft, bool interactionStart, bool exploded) {
    StopAllRoutines();
    burning_ = false;
    exploded_ = exploded;
    _currentTimes = timesLeft;
    _interactionStart = interactionStart;
    ShowTimes();
    if (!exploded && Lit() && isActiveAndEnabled()) StartRoutine(Burn());
}
