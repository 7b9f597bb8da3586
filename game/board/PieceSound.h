#pragma once
// The sound effects of the moving pieces, played on the scene's sound-effect
// player (the object named "SFX_Manager").
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

struct PieceSound {
    static constexpr int kDragStart = 2;
    static constexpr int kDrop = 3;
    static constexpr int kSlide = 4;
    static constexpr int kJump = 5;

    // Plays effect n on the player that sfxManager carries; a missing object
    // or player is a MissingReference.
    static void Play(const engine::Ref<engine::GameObject>& sfxManager, int n);
};
