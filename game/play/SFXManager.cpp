/*
 * Plays a numbered effect by putting its clip into the one audio source found on the same object.
 */
#include "game/play/SFXManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/GameManager.h"

void SFXManager::OnCreate() { sfxSource = GetComponent<engine::AudioSource>(); }

void SFXManager::PlaySFX(int audioNum) {
    if (!GameManager::IsAudioEnabled()) return;
    // The audio check comes first, so a bad index is logged only while audio is on.
    if (audioNum < 0 || audioNum >= kSlots) {
        engine::Log::Error(Name() + ": no sound effect slot " + std::to_string(audioNum));
        return;
    }
    sfxSource->SetClip(audioClips[static_cast<size_t>(audioNum)]);
    sfxSource->Play();
}
