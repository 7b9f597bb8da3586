#include "game/app/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/app/PlayerSettings.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"

using namespace Tarn::LevelManager;

namespace {
std::string Lower(std::string s) {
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
    if (ResetSave) engine::Prefs::DeleteAll();
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    _audioSource = GetComponent<engine::AudioSource>();
    // The player's music volume is this player's, and the settings start with the manager.
    _audioSource->SetGroup(engine::AudioGroup::Music);
    PlayerSettings::Apply();

    if (engine::Prefs::HasKey(kAudioPreference)) {
        std::string stored = Lower(engine::Prefs::GetString(kAudioPreference));
        if (stored == "true" || stored == "false") {
            _isAudioEnabled = stored == "true";
        } else {
            // Only "True" and "False" are ever written; anything else means sound on.
            engine::Log::Warning("GameManager: stored audio setting '" + engine::Prefs::GetString(kAudioPreference) +
                                 "' is not a boolean; sound stays on");
            _isAudioEnabled = true;
            engine::Prefs::SetString(kAudioPreference, "True");
        }
        _audioSource->SetMute(!_isAudioEnabled);
    } else {
        engine::Prefs::SetString(kAudioPreference, "True");
        _isAudioEnabled = true;
    }
    _audioSource->Play();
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
    if (musica == gm._audioSource->clip()) return;
    gm._audioSource->SetClip(std::move(musica));
    gm._audioSource->Play();
}

void GameManager::ChangeAudioVolume(float volume) { Checked()._audioSource->SetVolume(volume); }
