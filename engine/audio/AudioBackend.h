#pragma once
// What plays sound: the world's audio backend gets one call per change of a
// voice. A voice is one playing clip: an AudioSource's Play() starts its
// main voice (stopping the one before), PlayOneShot starts an extra voice
// that plays to its end. Install a backend with
// AudioSystem::Get().InstallBackend(...); the default is the HeadlessMixer.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

struct VoiceStart {
    VoiceId voice = 0;
    std::uint64_t source = 0;  // the AudioSource's id
    std::string sourceName;    // its object's name
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1, already including a one-shot's scale
    bool mute = false;
    bool loop = false;
    float offset = 0;  // seconds into the clip
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceStart& v) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
};

}  // namespace engine
