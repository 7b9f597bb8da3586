#pragma once
// A solved board's own moment before the end-of-level window: the pieces
// swell and settle one after another, from the middle outwards, each with a
// spark, while the win sound plays. The window opens when it is over. While
// motion is reduced the pieces stay still (and the sparks emit nothing); the
// frame's glow and the wait remain.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Template;
}
class Grid;

class BoardCelebration : public engine::Component {
public:
    // How long the moment lasts, from the win to the window.
    static constexpr float kSeconds = 0.9f;
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kSwell = 1.14f;

    engine::Ref<Grid> grid;
    // The spark shown on each piece (the link effect).
    const engine::Template* spark = nullptr;

    void Play();
    bool Played() const { return played_; }

private:
    engine::Routine Wave();
    bool played_ = false;
};
