#pragma once
// The current world's audio: the installed backend (a HeadlessMixer unless
// a backend installs its own) and voice ids.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessMixer;

class AudioSystem {
public:
    static AudioSystem& Get();

    AudioSystem();
    void InstallBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // The headless mixer when it is the backend, else null.
    HeadlessMixer* Headless() const { return headless_; }

    VoiceId NewVoice() { return ++nextVoice_; }
    std::uint64_t NewSource() { return ++nextSource_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    HeadlessMixer* headless_ = nullptr;
    VoiceId nextVoice_ = 0;
    std::uint64_t nextSource_ = 0;
};

}  // namespace engine
