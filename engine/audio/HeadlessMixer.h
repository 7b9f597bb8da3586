#pragma once
// The audio backend without a device: it plays nothing and records every
// call with the world's unscaled time (for a clip in memory, also that it
// was one and the size of its samples).
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct MixerEvent {
    enum class Kind { Start, Stop, Volume, Mute };
    Kind kind = Kind::Start;
    double time = 0;
    VoiceId voice = 0;
    std::uint64_t source = 0;
    std::string sourceName;
    std::string clip;  // clip name, for Start (and Stop: the clip it stopped)
    float volume = 1;
    bool mute = false;
    bool loop = false;
    float offset = 0;
    bool oneShot = false;
    bool inMemory = false;  // the clip's samples are in memory (Start)
    size_t pcmBytes = 0;    // how many bytes of them
};

class HeadlessMixer : public AudioBackend {
public:
    void Start(const VoiceStart& v) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMute(VoiceId voice, bool mute) override;

    const std::vector<MixerEvent>& Events() const { return events_; }
    // The Start events, in order.
    std::vector<MixerEvent> Starts() const;
    void Clear() { events_.clear(); }

private:
    std::vector<MixerEvent> events_;
    std::vector<std::pair<VoiceId, std::string>> live_;
    std::vector<std::pair<VoiceId, std::pair<std::uint64_t, std::string>>> owners_;
};

}  // namespace engine
