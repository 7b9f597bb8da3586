/*
 * Starts the level-select screen with the current sound setting, deals with a pending world unlock
 * and picks the music. A pending world above zero is kept in _unlockWorld, which the popup reads
 * while it is created and OnUnlockClick turns into a timeline index by subtracting 1. Vertical
 * scrolling of the map is off from the popup's appearance until its button is clicked, and that
 * click hands over to TimeLineUI, which chooses the world.
 */
#include "game/select/LevelSelectManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/music/WorldMusic.h"
#include "game/save/SaveManager.h"
#include "game/select/TimeLineUI.h"

void LevelSelectManager::OnStart() {
    bool audio = GameManager::IsAudioEnabled();
    AudioButton->SetIsOn(audio);
    LayoutAudio->SetMute(!audio);
    VerifyNewWorldUnlock();
    if (backgroundMusic)
        GameManager::ChangeAudio(backgroundMusic);
    else
        GameManager::ChangeMusic(music::kMenuTrack);
}

void LevelSelectManager::VerifyNewWorldUnlock() {
    _unlockWorld = UnlockWorld::kNothingPending;
    if (!SaveManager::Instance().IsReady()) {
        engine::Log::Warning("LevelSelectManager: the save store is not ready; no world is celebrated");
        return;
    }
    if (auto pending = UnlockWorld::Pending()) {
        // Set before the popup is instantiated, because UnlockPopup asks PendingWorld() which
        // world to name as it is created. Zero or less ends here with no popup.
        _unlockWorld = *pending;
        if (_unlockWorld <= 0) return;
        engine::GameObject* popup = engine::Instantiate(UnlockTemplate, GUICanvas.Get());
        UnlockWorld::Clear();
        popup->GetComponent<engine::AudioSource>()->SetMute(!GameManager::IsAudioEnabled());
        // The window opens over the world it celebrates, not over the map's start.
        TimeLine->ShowWorld(_unlockWorld - 1);
        scrollRect->vertical = false;
        // Repeated at the end of the frame, so scrolling ends up off even if something else turns
        // it on later in this frame.
        StartRoutine([](LevelSelectManager* m) -> engine::Routine {
            co_await engine::WaitForEndOfFrame{};
            m->scrollRect->vertical = false;
        }(this));
        popup->GetComponentInChildren<engine::Button>()->onClick.Subscribe(*this, [this] { OnUnlockClick(); });
    } else {
        // With no usable value the screen acts as if world 1 were chosen: 1 - 1 gives timeline
        // index 0, picked at the end of the frame without a popup.
        _unlockWorld = 1;
        UnlockWorld::Clear();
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
    ChangeScene(CatalogueEntries::kMenuID);
}

void LevelSelectManager::ChangeScene(const std::string& levelID) { GameManager::ChangeScene(levelID, false); }

void LevelSelectManager::ToogleAudio() {
    GameManager::ChangeAudioEnabled(AudioButton->isOn());
    // Read back from GameManager, so the mute follows the setting in force rather than the toggle.
    LayoutAudio->SetMute(!GameManager::IsAudioEnabled());
}
