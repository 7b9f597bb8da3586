#pragma once
// The sound effects of a level and the way the board plays them. The
// scene's sound-effect player (play/SFXManager) implements BoardSound; the
// pieces find it by its object's name and play an effect through it, so
// the board knows nothing of the play screen.
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The player's slots. Slots 0 and 9 hold clips the game never plays.
enum class SoundEffect {
    Turn = 1,       // a turning piece is tapped
    DragStart = 2,  // a dragged piece starts moving
    Drop = 3,       // a dragged piece completes its move (a drop or a return)
    Slide = 4,      // a flicked piece starts to slide
    Jump = 5,       // each step of a stepped piece
    OneStar = 6,    // a win, by its stars
    TwoStars = 7,
    ThreeStars = 8,
    Loss = 10,
};

class BoardSound {
public:
    // The name of the object that carries the scene's player.
    static constexpr const char* kObjectName = "SFX_Manager";

    virtual ~BoardSound() = default;
    virtual void Play(SoundEffect effect) = 0;

    // The player that holder carries; an empty holder, or one without a
    // player, is a MissingReference.
    static BoardSound& Of(const engine::Ref<engine::GameObject>& holder);
};
