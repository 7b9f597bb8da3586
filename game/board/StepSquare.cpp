/*
 * Turns a drag into single jumps between cells, choosing the target by the collider under the
 * finger. OnPannedStart clears the flag that OnPanned flips at each jump. The piece's line and
 * column stay unchanged during the drag and so keep naming its home cell.
 */
#include "game/board/StepSquare.h"

#include <cstdlib>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/BoardSound.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

void StepSquare::OnPannedStart(engine::TransformGesture& sender) {
    DraggableSquare::OnPannedStart(sender);
    _positionChange = false;
}

void StepSquare::OnPanned(engine::TransformGesture& sender) {
    auto* camera = engine::Camera::Main();
    if (!camera) throw engine::MissingReference("the stepped piece needs a main camera");
    engine::Vector2 screen = sender.ScreenPosition();
    engine::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto* c = engine::Physics2D::OverlapPoint(point.xy(), cellLayer);
    if (!c || c == _collider.Get()) return;
    // Stored before the checks, so a refused cell is not tried again until the finger has been
    // over another one.
    _collider = c;
    auto [l, k] = _square->Grid->FindCellPosition(&c->transform());
    const int line = _square->currentLine, column = _square->currentColumn;
    if (l != line && k != column) return;  // along its own row or column only
    if (std::abs(l - line) > MaxSteps || std::abs(k - column) > MaxSteps) return;
    const bool own = l == line && k == column;
    // Once away, only the home cell is accepted, so changing to another target means going back
    // first. At home, the target must be empty.
    if (_positionChange ? !own : !_square->Grid->IsEmpity(l, k)) return;
    BoardSound::Of(sfxManager).Play(SoundEffect::Jump);
    glide_.Start(*this, Holder(), c->transform().Position());
    _positionChange = !_positionChange;
}
