/*
 * Writes each backend call down as an event stamped with the world's time, in the order of the
 * calls. Start also notes the voice's clip and its source, because a later Stop brings only the
 * voice id and takes the rest from these notes. Clear empties the events but not the notes, so a
 * voice started before it can still be named when it stops.
 */
#include "engine/audio/HeadlessMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

namespace {
double Now() {
    auto* w = World::CurrentOrNull();
    return w ? w->unscaledTime : 0;
}
}  // namespace

void HeadlessMixer::Start(const VoiceStart& v) {
    MixerEvent e;
    e.kind = MixerEvent::Kind::Start;
    e.time = Now();
    e.voice = v.voice;
    e.source = v.source;
    e.sourceName = v.sourceName;
    // A voice without a clip is recorded too, with an empty name and no sample bytes.
    e.clip = v.clip ? v.clip->Name() : std::string{};
    e.volume = v.volume;
    e.mute = v.mute;
    e.loop = v.loop;
    e.offset = v.offset;
    e.oneShot = v.oneShot;
    e.inMemory = v.clip && v.clip->InMemory();
    e.pcmBytes = v.clip ? v.clip->PcmSize() : 0;
    events_.push_back(e);
    owners_.push_back({v.voice, {v.source, v.sourceName}});
    live_.push_back({v.voice, e.clip});
}

void HeadlessMixer::Stop(VoiceId voice) {
    MixerEvent e;
    e.kind = MixerEvent::Kind::Stop;
    e.time = Now();
    e.voice = voice;
    // The clip must be looked up before the voice leaves live_ below. An unknown voice still gives
    // an event, with these fields at their defaults.
    for (auto& [id, clip] : live_)
        if (id == voice) e.clip = clip;
    for (auto& [id, owner] : owners_)
        if (id == voice) {
            e.source = owner.first;
            e.sourceName = owner.second;
        }
    std::erase_if(live_, [&](auto& p) { return p.first == voice; });
    events_.push_back(e);
}

// Records only voice and value; the source fields keep their defaults, so a reader matches the
// event to its Start by voice.
void HeadlessMixer::SetVolume(VoiceId voice, float volume) {
    MixerEvent e;
    e.kind = MixerEvent::Kind::Volume;
    e.time = Now();
    e.voice = voice;
    e.volume = volume;
    events_.push_back(e);
}

void HeadlessMixer::SetMute(VoiceId voice, bool mute) {
    MixerEvent e;
    e.kind = MixerEvent::Kind::Mute;
    e.time = Now();
    e.voice = voice;
    e.mute = mute;
    events_.push_back(e);
}

std::vector<MixerEvent> HeadlessMixer::Starts() const {
    std::vector<MixerEvent> out;
    for (auto& e : events_)
        if (e.kind == MixerEvent::Kind::Start) out.push_back(e);
    return out;
}

}  // namespace engine
