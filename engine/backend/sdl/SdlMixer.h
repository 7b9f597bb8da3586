#pragma once
// The audio backend on SDL2_mixer: every voice gets a mixer channel of its
// own while it plays. Muting sets the channel's volume to zero and keeps it
// running, so the position goes on. Clips load once per file and stay.
//
// The device can open in the background (finding it can take longer than
// drawing the first frame): until it is open, voices are only noted, and
// those still playing then start on it, a one-shot as far into its clip as
// the time since its start.
//
// The mixer runs at the game's own sound format (22050 Hz, mono, 16-bit:
// what quadrelle-sounds writes), so clips are kept as they are on disk.
//
// A clip in memory plays from its own samples where they are already in the
// device's format (no copy), otherwise from a converted copy of its WAV
// image; either is held only while a voice plays it, and the clip is kept
// alive as long.
#include <SDL_stdinc.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct SDL_Thread;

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
    // Returns at once; the device opens on a thread of its own, which calls
    // whenDone (from that thread) when it has finished, opened or not.
    static std::unique_ptr<SdlMixer> OpenInBackground(std::function<void()> whenDone = {});
    // On the main thread: once the device has opened, starts the voices noted
    // meanwhile (or, when it could not open, logs that the game plays silent).
    void Poll();
    // Blocks until the device has opened (or failed), then does what Poll does.
    void WaitOpened();
    bool IsOpen() const { return open_; }
    bool Opening() const { return opening_; }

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
        Mix_Chunk* partial = nullptr;       // a view into a clip from an offset
        const AudioClip* memory = nullptr;  // the clip in memory it plays
    };
    struct MemoryChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the samples a view reads
        Mix_Chunk* chunk = nullptr;
        int voices = 0;
    };
    struct Noted {
        VoiceStart start;
        Uint64 ticks = 0;  // SDL_GetTicks64() at the start
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    Mix_Chunk* Chunk(const std::string& file);
    Mix_Chunk* MemoryChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseMemory(const AudioClip* clip);
    int FreeChannel();
    void Release(Voice& v);
    void ReleaseFinished();
    void ApplyVolume(const Voice& v);

    // Runs on the opener thread; true when the device is open.
    bool OpenDevice();
    // After the opener has ended: goes live or silent.
    void Finish();

    bool open_ = false;
    bool opening_ = false;  // started, not finished yet (main thread)
    SDL_Thread* opener_ = nullptr;
    std::function<void()> whenDone_;
    std::atomic<bool> openerDone_{false};
    bool openerOk_ = false;
    std::string openerError_;
    std::map<VoiceId, Noted> noted_;  // voices started while the device opens
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, MemoryChunk> memory_;
    std::vector<bool> channelBusy_;
};

}  // namespace engine
