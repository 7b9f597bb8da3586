/*
 * Reads the audio and motion settings from the engine's preferences each time they are asked for;
 * no copy is held here that could fall behind the store. The setters push a value into the running
 * engine and also store it, while Apply goes the other way, from the store into the engine. The
 * fullscreen calls pass the preferences by and speak to the world's backend. Without a current
 * world the audio and window calls are skipped, but storing still works.
 */
#include "game/app/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Backend.h"
#include "engine/core/Motion.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace {

// NaN needs its own test because every comparison with it is false, so std::clamp would hand it
// back. A stored 1.7 reads as 1 and -0.2 as 0.
float StoredVolume(const char* key) {
    const float v = engine::Prefs::GetFloat(key, 1.f);
    // An edited store: anything but a number in range is held to it, a NaN is full volume.
    return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
}

// "True", "False", or nothing for an absent or other value.
std::optional<bool> StoredFlag(const char* key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::string v = engine::Prefs::GetString(key);
    if (v == "True") return true;
    if (v == "False") return false;
    return std::nullopt;
}

void KeepFlag(const char* key, bool on) { engine::Prefs::SetString(key, on ? "True" : "False"); }

void SetGroup(engine::AudioGroup group, float volume) {
    if (auto* w = engine::World::CurrentOrNull())
        if (auto* audio = w->AudioOrNull()) audio->SetGroupVolume(group, volume);
}

engine::Backend* Window() {
    auto* w = engine::World::CurrentOrNull();
    return w ? w->GetBackend() : nullptr;
}

}  // namespace

float PlayerSettings::MusicVolume() { return StoredVolume(kMusicVolumeKey); }
float PlayerSettings::EffectsVolume() { return StoredVolume(kEffectsVolumeKey); }

void PlayerSettings::SetMusicVolume(float volume, bool keep) {
    volume = std::clamp(volume, 0.f, 1.f);
    SetGroup(engine::AudioGroup::Music, volume);
    if (keep) engine::Prefs::SetFloat(kMusicVolumeKey, volume);
}

void PlayerSettings::SetEffectsVolume(float volume, bool keep) {
    volume = std::clamp(volume, 0.f, 1.f);
    SetGroup(engine::AudioGroup::Effects, volume);
    if (keep) engine::Prefs::SetFloat(kEffectsVolumeKey, volume);
}

bool PlayerSettings::ReducedMotion() {
    // A stored "False" beats a system that asks for reduced motion; only an absent or unreadable
    // flag falls through to the system.
    return StoredFlag(kReducedMotionKey).value_or(engine::Motion::SystemPreference().value_or(false));
}

void PlayerSettings::SetReducedMotion(bool on) {
    engine::Motion::SetReduced(on);
    KeepFlag(kReducedMotionKey, on);
}

bool PlayerSettings::Fullscreen() {
    auto* backend = Window();
    return backend && backend->Fullscreen();
}

void PlayerSettings::SetFullscreen(bool on) {
    if (auto* backend = Window()) backend->SetFullscreen(on);
}

bool PlayerSettings::OffersFullscreen() {
    // The headless backend has no window; every other one is asked.
    auto* backend = Window();
    return backend && std::strcmp(backend->Name(), "headless") != 0;
}

void PlayerSettings::Apply() {
    SetGroup(engine::AudioGroup::Music, MusicVolume());
    SetGroup(engine::AudioGroup::Effects, EffectsVolume());
    // Goes to the engine directly and not through SetReducedMotion, which would store the system's
    // wish as if the player had chosen it.
    engine::Motion::SetReduced(ReducedMotion());
}
