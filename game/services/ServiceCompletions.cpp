/*
 * Queues callbacks in the current world, stamped with the frame they were posted in, and runs them
 * from Deliver once that frame has passed.
 */
#include "game/services/ServiceCompletions.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"

namespace {
ServiceCompletions& Of(engine::World& world) {
    return world.System<ServiceCompletions>(engine::FramePhase::Input, &ServiceCompletions::Deliver);
}
}  // namespace

void ServiceCompletions::Post(std::function<void()> fn) {
    auto* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Guard("GameService", "completion", fn);
        return;
    }
    Of(*world).pending_.push_back({world->FrameCount(), std::move(fn)});
}

size_t ServiceCompletions::PendingCount() {
    auto* world = engine::World::CurrentOrNull();
    if (!world) return 0;
    auto* self = world->FindService<ServiceCompletions>();
    return self ? self->pending_.size() : 0;
}

void ServiceCompletions::Deliver() {
    const auto frame = engine::World::Current().FrameCount();
    // Due entries leave pending_ before any of them runs, because a completion may Post again and
    // grow the vector during the loop. One posted in frame 10 runs in frame 11 at the earliest, in
    // posting order.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) engine::Guard("GameService", "completion", p.fn);
}
