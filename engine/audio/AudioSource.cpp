/*
 * Turns calls on a source into voices on the audio backend and works out from the world's clock
 * which of them still sound. The backend reports nothing back: a voice counts as over once its
 * clip's length has passed since its start. The main voice lives in voice_, playing_, loopPlaying_
 * and startedAt_, and one-shots in a list with their end times. Calls that may come while the
 * world is going away look the backend up through LiveBackend and do nothing when it is gone.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
double Now() {
    auto* w = World::CurrentOrNull();
    return w ? w->unscaledTime : 0;
}
// The backend when the world (and its audio) still exists.
AudioBackend* LiveBackend() {
    auto* w = World::CurrentOrNull();
    if (!w) return nullptr;
    auto* a = w->AudioOrNull();
    return a ? &a->Backend() : nullptr;
}
}  // namespace

// Gives the id on first use, when the source first plays, and registers the source then, once. Ids
// start at 1, so 0 can mean none yet.
std::uint64_t AudioSource::Id() {
    if (!id_) {
        id_ = AudioSystem::Get().NewSource();
        AudioSystem::Get().Track(*this);
    }
    return id_;
}

float AudioSource::Heard() const {
    auto* w = World::CurrentOrNull();
    auto* a = w ? w->AudioOrNull() : nullptr;
    return volume_ * (a ? a->GroupVolume(group_) : 1.f);
}

void AudioSource::SetGroup(AudioGroup g) {
    group_ = g;
    ApplyVolume();
}

// One-shots that have ended may still be in the list, so the end time is checked. With volume 0.5,
// group 0.5 and scale 0.8 a one-shot gets 0.2.
void AudioSource::ApplyVolume() {
    auto* b = LiveBackend();
    if (!b) return;
    const float heard = Heard();
    if (IsPlaying()) b->SetVolume(voice_, heard);
    double now = Now();
    for (auto& o : oneShots_)
        if (o.end > now) b->SetVolume(o.voice, heard * o.scale);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    auto* b = LiveBackend();
    if (!b) return;
    if (IsPlaying()) b->SetMute(voice_, m);
    double now = Now();
    for (auto& o : oneShots_)
        if (o.end > now) b->SetMute(o.voice, m);
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (auto* b = LiveBackend())
        if (IsPlaying()) b->SetVolume(voice_, Heard());
}

void AudioSource::Play() {
    auto& audio = AudioSystem::Get();
    if (IsPlaying()) audio.Backend().Stop(voice_);  // one clip per source: the new one cuts it off
    // Cleared before the clip is checked, so Play without a clip leaves the source stopped.
    voice_ = 0;
    playing_ = nullptr;
    if (!clip_) return;
    voice_ = audio.NewVoice();
    // The clip and loop flag are copied for this voice; a later SetClip or SetLoop then does not
    // alter IsPlaying or time for what already sounds.
    playing_ = clip_;
    loopPlaying_ = loop_;
    startedAt_ = Now();
    VoiceStart v;
    v.voice = voice_;
    v.source = Id();
    v.sourceName = gameObject().Name();
    v.clip = clip_;
    v.volume = Heard();
    v.mute = mute_;
    v.loop = loop_;
    audio.Backend().Start(v);
}

// A voice that ran to its end gets no Stop call, but its state is cleared all the same.
void AudioSource::Stop() {
    if (IsPlaying())
        if (auto* b = LiveBackend()) b->Stop(voice_);
    voice_ = 0;
    playing_ = nullptr;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c) return;
    auto& audio = AudioSystem::Get();
    double now = Now();
    // Ended one-shots are dropped here, which keeps the list from growing with each call.
    std::erase_if(oneShots_, [&](const OneShot& o) { return o.end <= now; });
    VoiceStart v;
    v.voice = audio.NewVoice();
    v.source = Id();
    v.sourceName = gameObject().Name();
    v.clip = c;
    v.volume = Heard() * volumeScale;
    v.mute = mute_;
    v.oneShot = true;
    oneShots_.push_back({v.voice, now + c->Length(), volumeScale});
    audio.Backend().Start(v);
}

bool AudioSource::IsPlaying() const {
    if (!voice_ || !playing_) return false;
    if (loopPlaying_) return true;
    return Now() - startedAt_ < playing_->Length();
}

float AudioSource::time() const {
    if (!IsPlaying()) return 0;
    double t = Now() - startedAt_;
    float len = playing_->Length();
    // Wraps the time into the clip: 7.5 s into a 3 s loop reads 1.5. A zero length is left out
    // because fmod by zero gives NaN.
    if (loopPlaying_ && len > 0) t = std::fmod(t, double(len));
    return static_cast<float>(t);
}

// Clears what it stops, so a disable followed by a destroy sends no second Stop.
void AudioSource::StopAll() {
    Stop();
    if (auto* b = LiveBackend()) {
        double now = Now();
        for (auto& o : oneShots_)
            if (o.end > now) b->Stop(o.voice);
    }
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
