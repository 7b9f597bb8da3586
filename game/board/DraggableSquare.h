#pragma once
// The dragged piece: its holder follows the finger anywhere between the
// outer cell centres, and the release drops it on the empty cell under its
// centre (one move) or sends it back to where the drag began (free). The
// base of the diagonal, edge and stepped pieces.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/board/BoardGeometry.h"
#include "game/board/IPausable.h"
#include "game/board/PieceGlide.h"

namespace engine {
class TransformGesture;
}
class Square;

class DraggableSquare : public engine::Component, public IPausable {
public:
    // The layer of the cell colliders; every point query of the piece uses it.
    int cellLayer = engine::Physics2D::LayerBit(BoardGeometry::kCellLayer);
    engine::Ref<::Square> _square;
    engine::Ref<engine::TransformGesture> gesture;
    // Where the holder stood when the current drag began.
    engine::Vector3 oldPos;
    bool isDraging = false;
    engine::Ref<engine::GameObject> sfxManager;

    virtual void OnPannedStart(engine::TransformGesture& sender);
    virtual void OnPanned(engine::TransformGesture& sender);
    // The release, shared by every dragged kind: drop or return.
    virtual void OnPannedComplete(engine::TransformGesture& sender);
    // After a drop, or when the piece is back where the drag began.
    virtual void MoveComplete();
    // Paused: the drag under way is abandoned and the piece goes back.
    void OnPause(bool pause) override;
    // The glide onto a cell or back, read when the board is recorded.
    const PieceGlide& Glide() const { return glide_; }

protected:
    // The set-up before the first frame.
    void OnStart() override;
    // The drag under way ends without a release: the piece goes back to
    // where it began, its cell unchanged.
    virtual void AbandonDrag();

    // The holder that carries the piece on the board.
    engine::Transform& Holder() const;
    // Left, top, right and bottom of the outer cell centres.
    engine::Rect Bounds() const;
    // The cell whose collider holds the point, or null.
    engine::Transform* CellAt(engine::Vector2 point) const;

    PieceGlide glide_;

private:
    void SubscribeGesture();
    void UnsubscribeGesture();
    // A drag whose pointer was taken away (the window lost focus, the
    // gesture was switched off) never completes: it is abandoned.
    void OnPannedCancelled();
    engine::Subscription started_ = 0, changed_ = 0, completed_ = 0, cancelled_ = 0;
    bool subscribed_ = false;
};
