/*
 * Keeps one tween with its holder and target, so an interrupted glide can end by a jump to where
 * it was going.
 */
#include "game/board/PieceGlide.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

void PieceGlide::Start(engine::Component& owner, engine::Transform& holder, engine::Vector3 target,
                       std::function<void()> onArrive) {
    // Must run before holder_ and target_ are overwritten, because it still needs the old pair.
    Finish();
    holder_ = &holder;
    target_ = target;
    tween_ = engine::tween::Move(holder, target, kSeconds);
    if (onArrive) tween_.OnComplete(owner, std::move(onArrive));
}

void PieceGlide::Finish() {
    if (!tween_.IsActive()) return;
    tween_.Kill();
    if (holder_) holder_->SetPosition(target_);
}
