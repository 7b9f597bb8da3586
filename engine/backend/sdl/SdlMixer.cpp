#include "engine/backend/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// A unique_ptr skips its deleter for null, so remembered failed loads free nothing.
void SdlMixer::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

SdlMixer::SdlMixer() = default;

namespace {
// The format of every sound the game ships.
constexpr int kFrequency = 22050;
constexpr int kChannels = 1;
constexpr int kChunkSamples = 512;  // 23 ms at that rate
constexpr int kFirstChannels = 16;
}  // namespace

namespace {
// ALSA prints lines of its own to stderr for every probe of a missing card;
// the mixer says once that it plays silent, which is all a player needs.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's sound: no ALSA, and no libraries to load
#endif
    static const bool done = [] {
        // The library SDL uses; kept loaded so that the handler stays.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(Quiet);
        return true;
    }();
    (void)done;
}
}  // namespace

bool SdlMixer::OpenDevice() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openerError_ = std::string("no audio device (") + SDL_GetError() + ")";
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSamples) != 0) {
        openerError_ = std::string("cannot open the mixer (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kFirstChannels);
    return true;
}

std::unique_ptr<SdlMixer> SdlMixer::OpenInBackground(std::function<void()> whenDone) {
    auto m = std::make_unique<SdlMixer>();
    m->whenDone_ = std::move(whenDone);
    m->opening_ = true;
#ifdef __EMSCRIPTEN__
    // The browser has no threads here: the device opens at once (its sound
    // starts with the page's first touch).
    m->openerOk_ = m->OpenDevice();
    m->openerDone_ = true;
    return m;
#endif
    // An SDL thread: SDL frees what it keeps per thread (its error text) when it ends.
    m->opener_ = SDL_CreateThread(
        [](void* data) {
            auto* self = static_cast<SdlMixer*>(data);
            self->openerOk_ = self->OpenDevice();
            self->openerDone_ = true;
            if (self->whenDone_) self->whenDone_();
            return 0;
        },
        "audio-open", m.get());
    if (!m->opener_) {
        m->openerError_ = std::string("cannot start the audio thread (") + SDL_GetError() + ")";
        m->openerDone_ = true;
    }
    return m;
}

std::unique_ptr<SdlMixer> SdlMixer::Open() {
    auto m = OpenInBackground();
    m->WaitOpened();
    if (!m->open_) return nullptr;
    return m;
}

void SdlMixer::Poll() {
    // WaitOpened joins the thread, so Poll calls it once the opening is done and does not hold up
    // a frame.
    if (opening_ && openerDone_) WaitOpened();
}

void SdlMixer::WaitOpened() {
    if (!opening_) return;
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    opening_ = false;
    Finish();
}

void SdlMixer::Finish() {
    if (!openerOk_) {
        Log::Warning("audio: " + openerError_ + ", playing silent");
        noted_.clear();
        return;
    }
    // Must be set before the noted voices are started, as Start plays nothing while open_ is
    // false.
    open_ = true;
    channelBusy_.assign(kFirstChannels, false);
    // What was started meanwhile and still plays goes on, from where it is now.
    auto noted = std::move(noted_);
    noted_.clear();
    Uint64 now = SDL_GetTicks64();
    for (auto& [id, n] : noted) {
        VoiceStart v = n.start;
        // A start at offset 0.2 noted 500 ms ago resumes at 0.7 seconds. A loop starts from its
        // beginning, since Start applies no offset to loops.
        if (!v.loop) v.offset += static_cast<float>(now - n.ticks) / 1000.f;
        Start(v);
    }
}

SdlMixer::~SdlMixer() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    if (!openerOk_) return;  // open_ may still be false: opened, never polled
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
        if (v.partial) Mix_FreeChunk(v.partial);
    voices_.clear();
    for (auto& [clip, m] : memory_) Mix_FreeChunk(m.chunk);
    memory_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) Log::Error("audio: cannot load '" + file + "': " + Mix_GetError());
    // A failed load is remembered too, so it is reported once.
    return chunks_.emplace(file, std::unique_ptr<Mix_Chunk, ChunkDeleter>(c)).first->second.get();
}

Mix_Chunk* SdlMixer::MemoryChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = memory_.find(clip.get());
    if (it != memory_.end()) return it->second.chunk;
    Mix_Chunk* c = nullptr;
    const bool sameFormat = clip->Frequency() == frequency_ && clip->Channels() == channels_ && format_ == AUDIO_S16LSB;
    if (sameFormat) {
        // The mixer only reads the samples; the clip stays alive beside the chunk.
        c = Mix_QuickLoad_RAW(const_cast<Uint8*>(clip->PcmBytes()), static_cast<Uint32>(clip->PcmSize()));
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->Wav().data(), static_cast<int>(clip->Wav().size()));
        c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!c) {
        Log::Error("audio: cannot load '" + clip->Name() + "' from memory: " + Mix_GetError());
        return nullptr;
    }
    memory_[clip.get()] = {clip, c, 0};
    return c;
}

void SdlMixer::ReleaseMemory(const AudioClip* clip) {
    auto it = memory_.find(clip);
    if (it == memory_.end() || --it->second.voices > 0) return;
    Mix_FreeChunk(it->second.chunk);
    memory_.erase(it);
}

void SdlMixer::ReleaseFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!Mix_Playing(it->second.channel)) {
            Release(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// Doubles the channels when all are busy: with 16 taken it allocates 32 and returns 16, the first
// new one. The caller marks the channel busy.
int SdlMixer::FreeChannel() {
    ReleaseFinished();
    for (size_t i = 0; i < channelBusy_.size(); ++i)
        if (!channelBusy_[i]) return static_cast<int>(i);
    int n = static_cast<int>(channelBusy_.size());
    Mix_AllocateChannels(n * 2);
    channelBusy_.resize(static_cast<size_t>(n) * 2, false);
    return n;
}

void SdlMixer::Release(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        channelBusy_[static_cast<size_t>(v.channel)] = false;
    }
    // Halting first: the mixer no longer reads the view when it is freed.
    if (v.partial) Mix_FreeChunk(v.partial);
    v.partial = nullptr;
    v.channel = -1;
    if (v.memory) ReleaseMemory(v.memory);
    v.memory = nullptr;
}

void SdlMixer::ApplyVolume(const Voice& v) {
    // Muting leaves v.volume alone, so unmuting brings the last volume back. A volume of 0.5
    // becomes 64 of SDL_mixer's 128.
    float vol = v.mute ? 0.f : std::clamp(v.volume, 0.f, 1.f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
}

void SdlMixer::Start(const VoiceStart& start) {
    if (!start.clip || (start.clip->File().empty() && !start.clip->InMemory())) return;
    if (!open_) {
        if (Opening()) noted_[start.voice] = {start, SDL_GetTicks64()};
        return;
    }
    Mix_Chunk* chunk = start.clip->InMemory() ? MemoryChunkFor(start.clip) : Chunk(start.clip->File().string());
    if (!chunk) return;
    Voice v;
    if (start.clip->InMemory()) {
        v.memory = start.clip.get();
        ++memory_[v.memory].voices;
    }
    v.volume = start.volume;
    v.mute = start.mute;
    Mix_Chunk* play = chunk;
    if (start.offset > 0 && !start.loop) {
        // Starting later in the clip: a chunk that views the samples from there.
        int bytesPerFrame = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
        Uint32 skip =
            static_cast<Uint32>(start.offset * static_cast<float>(frequency_)) * static_cast<Uint32>(bytesPerFrame);
        if (skip >= chunk->alen || !(v.partial = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip))) {
            Release(v);  // already over
            return;
        }
        play = v.partial;
    }
    v.channel = FreeChannel();
    channelBusy_[static_cast<size_t>(v.channel)] = true;
    ApplyVolume(v);
    if (Mix_PlayChannel(v.channel, play, start.loop ? -1 : 0) < 0) {
        Log::Warning(std::string("audio: cannot play '") + start.clip->Name() + "': " + Mix_GetError());
        Release(v);
        return;
    }
    voices_[start.voice] = v;
}

void SdlMixer::Stop(VoiceId voice) {
    noted_.erase(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    if (auto n = noted_.find(voice); n != noted_.end()) n->second.start.volume = volume;
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    ApplyVolume(it->second);
}

void SdlMixer::SetMute(VoiceId voice, bool mute) {
    if (auto n = noted_.find(voice); n != noted_.end()) n->second.start.mute = mute;
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.mute = mute;
    ApplyVolume(it->second);
}

int SdlMixer::BusyChannels() {
    ReleaseFinished();
    // Starts still waiting for the device count as busy, so a voice counts from the moment it was
    // asked for.
    return static_cast<int>(voices_.size() + noted_.size());
}

}  // namespace engine
