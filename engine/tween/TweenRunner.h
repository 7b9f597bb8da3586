#pragma once
// The per-world list of running tweens, advanced in the frame's Tween phase.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

class TweenRunner {
public:
    // The current world's runner (it advances in the frame's Tween phase).
    static TweenRunner& Get();

    Tween Add(std::shared_ptr<TweenState> s);
    void KillAll(const Component& target);
    int ActiveCount() const;
    void Advance();

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
