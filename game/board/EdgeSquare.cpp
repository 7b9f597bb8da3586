/*
 * Keeps a dragged piece on the outer ring by deciding afresh at each drag change which axis is
 * open. OnPanned stores the change in d_, finds the cell just behind the piece and stores it in
 * _cellPosition, and then AllowAxisMove sets the two flags from these. An open axis advances by a
 * capped step, and a closed one snaps to the cell's centre.
 */
#include "game/board/EdgeSquare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

namespace {
// Zero yields -1, which does no harm because the step it multiplies is then 0.
float Sign(float v) { return v > 0 ? 1.f : -1.f; }
}  // namespace

engine::Vector2 EdgeSquare::GetOverlapPoint() const {
    const float probe = BoardGeometry::kEdgeProbeDistance;
    engine::Vector3 h = Holder().Position();
    return {h.x - (d_.x >= 0 ? probe : -probe), h.y - (d_.y >= 0 ? probe : -probe)};
}

bool EdgeSquare::FreeForMe(int line, int column) const {
    // The grid still lists the piece in its starting cell during the drag, so without this it
    // could not slide back there.
    if (line == _square->currentLine && column == _square->currentColumn) return true;
    return _square->Grid->IsEmpity(line, column);
}

void EdgeSquare::AllowAxisMove(const std::array<int, 2>& cellPoistion, const engine::Transform& cell) {
    const auto [l, c] = cellPoistion;
    const engine::Vector3 at = cell.Position(), h = Holder().Position();
    // _canMoveX must be set first, since CanMoveY reads it to settle corners.
    _canMoveX = std::fabs(at.y - h.y) < BoardGeometry::kAlignTolerance && (l == 0 || l == 3) && CanMoveX();
    _canMoveY = std::fabs(at.x - h.x) < BoardGeometry::kAlignTolerance && (c == 0 || c == 3) && CanMoveY();
}

bool EdgeSquare::CanMoveX() const {
    const auto [l, c] = _cellPosition;
    if (d_.x > 0) return c != 3 && FreeForMe(l, c + 1);
    return c != 0 && FreeForMe(l, c - 1);
}

bool EdgeSquare::CanMoveY() const {
    // At a corner, horizontal movement wins.
    if (_canMoveX && d_.x != 0) return false;
    const auto [l, c] = _cellPosition;
    // Lines count downwards while y points up, so a negative change leads to line l + 1.
    if (d_.y < 0) return l != 3 && FreeForMe(l + 1, c);
    return l != 0 && FreeForMe(l - 1, c);
}

void EdgeSquare::OnPanned(engine::TransformGesture& sender) {
    d_ = sender.DeltaPosition();
    const engine::Vector3 b = transform().Position();
    // If the probe hits no collider, the last cell found stays in use.
    if (auto* found = engine::Physics2D::OverlapPoint(GetOverlapPoint(), cellLayer)) col = found;
    if (!col) return;  // no cell found yet
    engine::Transform& cell = col->transform();
    _cellPosition = _square->Grid->FindCellPosition(&cell);
    AllowAxisMove(_cellPosition, cell);

    const engine::Vector3 at = cell.Position();
    float x = _canMoveX ? b.x + std::min(std::fabs(d_.x), MaxVelocity.x) * Sign(d_.x) : at.x;
    float y = _canMoveY ? b.y + std::min(std::fabs(d_.y), MaxVelocity.y) * Sign(d_.y) : at.y;
    const engine::Rect bounds = Bounds();
    x = std::clamp(x, bounds.x, bounds.width);
    y = std::clamp(y, bounds.height, bounds.y);
    Holder().SetPosition({x, y, b.z});
}
