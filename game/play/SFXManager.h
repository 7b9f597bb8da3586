#pragma once
// The sound-effect player of a level scene (its object is named
// "SFX_Manager"): eleven effect slots, one source, so a new effect cuts off
// the one still playing. Silent while the player has audio off. The board
// plays its effects through it as a BoardSound.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BoardSound.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class SFXManager : public engine::Component, public BoardSound {
public:
    static constexpr int kSlots = 11;

    std::array<std::shared_ptr<const engine::AudioClip>, kSlots> audioClips;
    engine::Ref<engine::AudioSource> sfxSource;

    // Plays effect audioNum; an index outside the slots is a content error
    // (logged, nothing plays).
    void PlaySFX(int audioNum);
    void Play(SoundEffect effect) override { PlaySFX(static_cast<int>(effect)); }

protected:
    void OnCreate() override;
};
