/*
 * Holds the audio state of the current world and passes group volume changes on to the sources
 * that have played. It keeps references to those sources without owning them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return World::Current().GetAudio(); }

AudioSystem::AudioSystem() {
    auto m = std::make_unique<HeadlessMixer>();
    // The plain pointer is taken before the move; backend_ stays the owner.
    headless_ = m.get();
    backend_ = std::move(m);
}

void AudioSystem::InstallBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // Set again with each install, since the old mixer is destroyed by the line above; null for
    // another kind of backend.
    headless_ = dynamic_cast<HeadlessMixer*>(backend_.get());
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    // Stored first, because ApplyVolume reads it back through GroupVolume.
    groupVolume_[static_cast<size_t>(group)] = std::clamp(volume, 0.f, 1.f);
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const auto& s : sources_)
        if (auto* source = s.Get(); source && source->group() == group) source->ApplyVolume();
}

void AudioSystem::Track(AudioSource& source) {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    sources_.emplace_back(&source);
}

}  // namespace engine
