#pragma once
// A sound player on an object. Play() starts the clip from its start and
// cuts off what this source was playing; PlayOneShot plays a clip to its
// end beside it. The playback position runs on the world's unscaled time,
// also while muted (muting only silences it). A non-looping clip stops
// playing at its end. Disabling or destroying the source stops its sound.
// What the backend hears is the source's volume (times a one-shot's scale)
// times the volume of the source's group (AudioSystem::GroupVolume).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    bool playOnAwake = false;

    std::shared_ptr<const AudioClip> clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> c) { clip_ = std::move(c); }
    bool mute() const { return mute_; }
    void SetMute(bool m);
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    AudioGroup group() const { return group_; }
    // Takes effect on the voices playing now too.
    void SetGroup(AudioGroup g);
    // Hands the playing voices their volume again (the group's volume changed).
    void ApplyVolume();

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    bool IsPlaying() const;
    // Seconds into the clip of the main voice (0 when stopped).
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t Id();
    void StopAll();
    // The volume a voice of this source is heard at, before its scale.
    float Heard() const;
    struct OneShot {
        VoiceId voice;
        double end;
        float scale;
    };
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> playing_;
    bool mute_ = false, loop_ = false, loopPlaying_ = false;
    float volume_ = 1;
    AudioGroup group_ = AudioGroup::Effects;
    VoiceId voice_ = 0;
    double startedAt_ = 0;
    std::vector<OneShot> oneShots_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
