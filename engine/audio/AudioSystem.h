#pragma once
// The current world's audio: the installed backend (a HeadlessMixer unless
// a backend installs its own), voice ids, and the volume of each group of
// sources (the music and the effects), which scales every source of the
// group, also the voices playing now.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;
class HeadlessMixer;

// What a source plays, for the player's volume of each: every source plays
// effects unless it is made a music player.
enum class AudioGroup { Effects, Music };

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

    // 0..1 (held there); 1 until set. Setting it changes the playing voices
    // of the group's sources at once.
    float GroupVolume(AudioGroup group) const { return groupVolume_[static_cast<size_t>(group)]; }
    void SetGroupVolume(AudioGroup group, float volume);
    // A source that has played (so that a volume change reaches its voices).
    void Track(AudioSource& source);

private:
    std::array<float, 2> groupVolume_{1.f, 1.f};
    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<AudioBackend> backend_;
    HeadlessMixer* headless_ = nullptr;
    VoiceId nextVoice_ = 0;
    std::uint64_t nextSource_ = 0;
};

}  // namespace engine
