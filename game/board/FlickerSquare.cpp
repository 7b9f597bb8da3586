/*
 * Turns a flick into a slide along one axis. OnFlicked picks the direction and starts the Move
 * routine, which steps the holder, looks up the cell under its centre and goes on while the grid
 * reports the next cell empty. The grid's entry changes only after the slide, when the stop cell
 * is claimed; until then the piece still counts as standing on its old cell. While _isMoving is
 * set, further flicks are ignored.
 */
#include "game/board/FlickerSquare.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/FlickGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/BoardSound.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

void FlickerSquare::OnCreate() {
    _gesture = GetComponent<engine::FlickGesture>();
    if (!_gesture) throw engine::MissingReference("a flicked piece needs a flick gesture");
    _gesture->Flicked.Subscribe(*this, [this](engine::FlickGesture& g) { OnFlicked(g); });
    _square = GetComponent<::Square>();
    _isMoving = false;
    sfxManager = engine::GameObject::Find(BoardSound::kObjectName);
}

engine::Transform& FlickerSquare::Holder() const {
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("piece \"" + gameObject().Name() + "\" lies in no holder");
    return *holder;
}

engine::Vector2 FlickerSquare::GetDirection(engine::Vector2 FlickerVector) {
    // The angle carries no sign, so the sign of y tells up from down: (1, -2) lies about 63
    // degrees off and gives {0, -1}, while (-3, 1) lies about 162 degrees off and gives {-1, 0}.
    float a = engine::Vector2::Angle({1, 0}, FlickerVector);
    if (a > 45 && a < 135) return {0, FlickerVector.y > 0 ? 1.f : -1.f};
    return {FlickerVector.x > 0 ? 1.f : -1.f, 0};
}

bool FlickerSquare::IsMoving(const std::array<int, 2>& cellPosition, engine::Vector2 direction) const {
    auto [line, column] = cellPosition;
    if (direction.y != 0)
        line -= static_cast<int>(direction.y);  // up is the lower line number
    else
        column += static_cast<int>(direction.x);
    return _square->Grid->IsEmpity(line, column);  // false off the board
}

void FlickerSquare::OnFlicked(engine::FlickGesture& sender) {
    if (_isMoving) return;
    engine::Vector2 direction = GetDirection(sender.ScreenFlickVector());
    glide_.Finish();
    _square->moveToLast();
    _square->StartInteracion();
    StartRoutine(Move(direction));
}

engine::Routine FlickerSquare::Move(engine::Vector2 direction) {
    engine::Transform& holder = Holder();
    auto cellAt = [&] { return engine::Physics2D::OverlapPoint(holder.Position().xy(), cellLayer); };
    engine::Ref<engine::Collider2D> col = cellAt();
    if (!col) co_return;
    auto cellOf = [&](engine::Collider2D& c) { return _square->Grid->FindCellPosition(&c.transform()); };
    _isMoving = IsMoving(cellOf(*col), direction);
    if (_isMoving) BoardSound::Of(sfxManager).Play(SoundEffect::Slide);
    // Reduced motion: the whole slide at once, still in short steps so that no cell is passed over.
    const bool jump = engine::Motion::Reduced();
    while (_isMoving) {
        float step = jump ? kMaxStep : std::min(velocity * engine::Time::DeltaTime(), kMaxStep);
        holder.SetPosition(holder.Position() + engine::Vector3{direction.x * step, direction.y * step, 0});
        // When the centre is over no cell collider, the last cell found is kept, so a gap between
        // cells does not end the slide.
        if (auto* found = cellAt()) col = found;
        // Turns false once the centre enters the last free cell, which can be short of its middle;
        // the settling glide covers the rest.
        _isMoving = col && IsMoving(cellOf(*col), direction);
        if (!jump) co_await engine::WaitForEndOfFrame{};
    }
    _isMoving = false;
    if (!col) co_return;
    ::Grid& grid = *_square->Grid;
    // A flick blocked at its first cell comes here too: col is still the piece's own cell, which
    // counts as taken, so the call fails and FininshInteracion is not reached.
    if (grid.ChangeSquareCell(&*_square, &col->transform())) {
        glide_.Start(*this, holder, col->transform().Position() - engine::Vector3{0, 0, 1});
        _square->FininshInteracion();
        co_return;
    }
    // A piece dropped on the stop cell during the slide: back to the cell
    // the board still holds this piece on, at no cost.
    auto* home = grid.Cells[_square->currentLine * 4 + _square->currentColumn].Get();
    if (home) glide_.Start(*this, holder, home->Position() - engine::Vector3{0, 0, 1});
}
