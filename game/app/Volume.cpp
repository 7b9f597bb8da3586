/*
 * The switch value means sound on, so it is inverted for muting, and the stored text follows the
 * source's resulting state.
 */
#include "game/app/Volume.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"

void Volume::AdjustVolume(bool currentVolume) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) throw engine::MissingReference("a volume switch needs an audio source on its object");
    source->SetMute(!currentVolume);
    engine::Prefs::SetString(kPreference, source->mute() ? "True" : "False");
}
