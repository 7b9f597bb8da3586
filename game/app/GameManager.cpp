/*
 * Keeps one audio source playing across scenes and routes scene changes through the level
 * catalogue. The static calls that touch sound reach the live manager through Checked, which
 * throws when there is none. ChangeMusic hands a clip to ChangeAudio at once when it has one;
 * otherwise it leaves a routine polling the music library each frame. _waitingTrack is what both
 * sides share: setting it to zero calls the wait off.
 */
#include "game/app/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/music/MusicLibrary.h"
#include "game/music/WorldMusic.h"
#include "game/save/SaveManager.h"

using namespace Tarn::LevelManager;

namespace {
std::string Lower(std::string s) {
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

GameManager* GameManager::Instance() {
    if (!_instance) _instance = engine::GameObject::FindObjectOfType<GameManager>();
    return _instance.Get();
}

GameManager& GameManager::Checked() {
    GameManager* gm = Instance();
    if (!gm) throw engine::MissingReference("no GameManager in the loaded scenes");
    return *gm;
}

void GameManager::OnCreate() {
    // Goes before the audio preference is read, so a reset run takes the branch for a missing key
    // below and starts with sound on.
    if (ResetSave) engine::Prefs::DeleteAll();
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    _audioSource = GetComponent<engine::AudioSource>();

    if (engine::Prefs::HasKey(kAudioPreference)) {
        std::string stored = Lower(engine::Prefs::GetString(kAudioPreference));
        if (stored == "true" || stored == "false") {
            _isAudioEnabled = stored == "true";
        } else {
            // Only "True" and "False" are ever written; anything else means sound on.
            engine::Log::Warning("GameManager: stored audio setting '" + engine::Prefs::GetString(kAudioPreference) +
                                 "' is not a boolean; sound stays on");
            _isAudioEnabled = true;
            // Overwriting the bad value means the next start finds a valid one and doesn't warn
            // again.
            engine::Prefs::SetString(kAudioPreference, "True");
        }
        _audioSource->SetMute(!_isAudioEnabled);
    } else {
        engine::Prefs::SetString(kAudioPreference, "True");
        _isAudioEnabled = true;
    }
    _audioSource->Play();
    if (FirstTrack > 0 && !_audioSource->clip()) ChangeMusic(FirstTrack);
}

bool GameManager::IsAudioEnabled() { return Checked()._isAudioEnabled; }

void GameManager::ChangeScene(const std::string& levelID, bool save) {
    if (save) SaveManager::Instance().Commit();
    LevelPtr level = LevelConfigExtension::FindLevelByID(LevelManager::Config(), levelID);
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), level, engine::LoadSceneMode::Single);
}

void GameManager::ReloadLevel() {
    LevelPtr current = LevelManager::CurrentLevel();
    if (!current) throw engine::MissingReference("no current catalogue level to reload");
    // Passing false reloads without committing the save.
    ChangeScene(current->ID(), false);
}

void GameManager::ChangeAudioEnabled(bool isAudioEnabled) {
    GameManager& gm = Checked();
    gm._isAudioEnabled = isAudioEnabled;
    gm._audioSource->SetMute(!isAudioEnabled);
    engine::Prefs::SetString(kAudioPreference, isAudioEnabled ? "True" : "False");
}

void GameManager::ChangeAudio(std::shared_ptr<const engine::AudioClip> musica) {
    GameManager& gm = Checked();
    // Cleared before the early return, so asking for the clip that is already set still cancels a
    // pending track.
    gm._waitingTrack = 0;
    if (musica == gm._audioSource->clip()) return;
    gm._audioSource->SetClip(std::move(musica));
    gm._audioSource->Play();
}

void GameManager::ChangeAudioVolume(float volume) { Checked()._audioSource->SetVolume(volume); }

bool GameManager::ChangeMusic(int number) {
    GameManager& gm = Checked();
    if (number < 1 || number > music::TrackCount()) return false;
    // Sources are tried in order: a shipped clip, one the library has made, then the clip now
    // playing, matched by name. Only when all three fail does the music stop and wait.
    if (auto shipped = engine::Resources::Load<engine::AudioClip>(music::TrackName(number))) {
        ChangeAudio(shipped);
        return true;
    }
    if (auto made = MusicLibrary::Instance().Request(number)) {
        ChangeAudio(made);
        return true;
    }
    if (auto playing = gm._audioSource->clip(); playing && playing->Name() == music::TrackName(number)) {
        gm._waitingTrack = 0;  // already playing it (made before, let go since): it goes on
        return true;
    }
    // Silent until it is made; the wait belongs to this manager and ends with it.
    gm._audioSource->Stop();
    gm._audioSource->SetClip(nullptr);
    gm._waitingTrack = number;
    // At most one waiting routine runs; the previous one is stopped before its handle is
    // overwritten.
    if (gm._wait) gm.StopRoutine(gm._wait);
    // The manager is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own frame, whereas captures would die with this temporary lambda at its first
    // suspension.
    gm._wait = gm.StartRoutine([](GameManager* self) -> engine::Routine {
        while (self->_waitingTrack != 0) {
            co_await engine::NextFrame{};
            // Tested again because ChangeAudio may have zeroed the track during the frame just
            // awaited.
            if (self->_waitingTrack == 0) break;
            if (auto clip = MusicLibrary::Instance().Ready(self->_waitingTrack)) {
                ChangeAudio(clip);
                break;
            }
            // Let go meanwhile (two other tracks asked for since): ask again.
            if (!MusicLibrary::Instance().Making(self->_waitingTrack))
                MusicLibrary::Instance().Request(self->_waitingTrack);
        }
        // Marks the routine as finished, so a later ChangeMusic doesn't try to stop it.
        self->_wait = 0;
    }(&gm));
    return true;
}
