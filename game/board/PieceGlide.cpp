#include "game/board/PieceGlide.h"

#include "engine/core/Component.h"
#include "engine/core/Motion.h"
#include "engine/core/Transform.h"

void PieceGlide::Start(engine::Component& owner, engine::Transform& holder, engine::Vector3 target,
                       std::function<void()> onArrive) {
    Finish();
    holder_ = &holder;
    target_ = target;
    // Reduced motion: a glide of no length, so the holder jumps onto its
    // target in the next frame and arrives there, later than the start as ever.
    tween_ = engine::tween::Move(holder, target, engine::Motion::GlideSeconds(kSeconds));
    if (onArrive) tween_.OnComplete(owner, std::move(onArrive));
}

void PieceGlide::Finish() {
    if (!tween_.IsActive()) return;
    tween_.Kill();
    if (holder_) holder_->SetPosition(target_);
}
