#pragma once
// The game's one long-lived scene script: made in the first scene, kept
// across every scene change. Owns the music player and the player's audio
// on/off setting (stored preference "_somHabilitado"), and changes scenes by
// catalogue level ID. Everything is static, so callers never hold it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class GameManager : public engine::Component {
public:
    static constexpr const char* kAudioPreference = "_somHabilitado";

    // Authored: erase every stored preference as the manager is created.
    bool ResetSave = false;
    // Authored: the music track it starts with when its player has no clip
    // (music::kMenuTrack, music::WorldTrack; 0: none).
    int FirstTrack = 0;

    // The live manager; when none is recorded (or it was destroyed), the
    // first one among the loaded scene objects. Null when there is none.
    static GameManager* Instance();
    // The audio setting of Instance(); throws MissingReference without one.
    static bool IsAudioEnabled();
    static void ChangeScene(const std::string& levelID, bool save);
    static void ReloadLevel();
    static void ChangeAudioEnabled(bool isAudioEnabled);
    static void ChangeAudio(std::shared_ptr<const engine::AudioClip> musica);
    // Switches to music track `number` (music::kMenuTrack, music::WorldTrack):
    // the clip at its resource path when one is shipped, otherwise the one the
    // game makes. While it is being made the music is silent; it starts, from
    // its beginning, in the first frame after it is done (if still wanted).
    // False when there is no such track.
    static bool ChangeMusic(int number);
    // The track asked for and not yet playing (0: none).
    int WaitingForTrack() const { return _waitingTrack; }
    static void ChangeAudioVolume(float volume);

    engine::AudioSource* MusicPlayer() const { return _audioSource.Get(); }

protected:
    void OnCreate() override;

private:
    static GameManager& Checked();
    static inline engine::Ref<GameManager> _instance;
    engine::Ref<engine::AudioSource> _audioSource;
    int _waitingTrack = 0;
    std::uint64_t _wait = 0;  // the routine that waits for it
    bool _isAudioEnabled = true;
};
