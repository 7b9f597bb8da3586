#include "game/select/LevelSelectManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/DecimalText.h"
#include "game/save/SaveManager.h"
#include "game/select/TimeLineUI.h"

void LevelSelectManager::OnStart() {
    bool audio = GameManager::IsAudioEnabled();
    AudioButton->SetIsOn(audio);
    LayoutAudio->SetMute(!audio);
    VerifyNewWorldUnlock();
    GameManager::ChangeAudio(backgroundMusic);
}

void LevelSelectManager::VerifyNewWorldUnlock() {
    SaveManager& save = SaveManager::Instance();
    _unlockWorld = -1;
    if (!save.IsReady()) {
        engine::Log::Warning("LevelSelectManager: the save store is not ready; no world is celebrated");
        return;
    }
    if (save.VariableExist(kUnlockWorldKey)) {
        std::string stored = save.LoadVariable(kUnlockWorldKey);
        auto pending = Tarn::LevelManager::ParseDecimal(stored);
        if (!pending) {
            // An edited or damaged save must not break the screen for good.
            engine::Log::Warning("LevelSelectManager: the stored \"unlockWorld\" value '" + stored +
                                 "' is not a number; nothing is celebrated and the value is reset");
            save.SaveVariable(kNothingPending, kUnlockWorldKey);
            save.Commit();
            return;
        }
        _unlockWorld = *pending;
        if (_unlockWorld <= 0) return;
        engine::GameObject* popup = engine::Instantiate(UnlockTemplate, GUICanvas.Get());
        save.SaveVariable(kNothingPending, kUnlockWorldKey);
        popup->GetComponent<engine::AudioSource>()->SetMute(!GameManager::IsAudioEnabled());
        // The window opens over the world it celebrates, not over the map's start.
        TimeLine->ShowWorld(_unlockWorld - 1);
        scrollRect->vertical = false;
        StartRoutine([](LevelSelectManager* m) -> engine::Routine {
            co_await engine::WaitForEndOfFrame{};
            m->scrollRect->vertical = false;
        }(this));
        popup->GetComponentInChildren<engine::Button>()->onClick.Subscribe(*this, [this] { OnUnlockClick(); });
        save.Commit();
    } else {
        _unlockWorld = 1;
        save.SaveVariable(kNothingPending, kUnlockWorldKey);
        save.Commit();
        StartRoutine([](LevelSelectManager* m) -> engine::Routine {
            co_await engine::WaitForEndOfFrame{};
            m->OnUnlockClick();
        }(this));
    }
}

void LevelSelectManager::OnUnlockClick() {
    scrollRect->vertical = true;
    TimeLine->StartButtonClick(_unlockWorld - 1);
}

void LevelSelectManager::OnUpdate() {
    if (!wait.Released()) return;
    ChangeScene(kBackLevelID);
}

void LevelSelectManager::ChangeScene(const std::string& levelID) { GameManager::ChangeScene(levelID, false); }

void LevelSelectManager::ToogleAudio() {
    GameManager::ChangeAudioEnabled(AudioButton->isOn());
    LayoutAudio->SetMute(!GameManager::IsAudioEnabled());
}
