#pragma once
// The audio backend on SDL2_mixer: every voice gets a mixer channel of its
// own while it plays. Muting sets the channel's volume to zero and keeps it
// running, so the position goes on. Clips load once per file and stay.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer : public AudioBackend {
public:
    // Opens the audio device; Open() false when there is none (the game then
    // runs silent with the recording mixer).
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    static std::unique_ptr<SdlMixer> Open();
    bool IsOpen() const { return open_; }

    void Start(const VoiceStart& v) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMute(VoiceId voice, bool mute) override;

    // Channels currently held by voices (tests).
    int BusyChannels();

private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        bool mute = false;
        Mix_Chunk* partial = nullptr;  // a view into a clip from an offset
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    Mix_Chunk* Chunk(const std::string& file);
    int FreeChannel();
    void Release(Voice& v);
    void ReleaseFinished();
    void ApplyVolume(const Voice& v);

    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<bool> channelBusy_;
};

}  // namespace engine
