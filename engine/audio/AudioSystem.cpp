/*
 * Starts the audio with a recording mixer, so Backend() has an object to return before another is
 * installed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessMixer.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return World::Current().GetAudio(); }

AudioSystem::AudioSystem() {
    auto m = std::make_unique<HeadlessMixer>();
    headless_ = m.get();
    backend_ = std::move(m);
}

void AudioSystem::InstallBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // Found anew because the old mixer is gone; null for another backend type.
    headless_ = dynamic_cast<HeadlessMixer*>(backend_.get());
}

}  // namespace engine
