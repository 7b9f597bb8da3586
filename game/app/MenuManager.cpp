/*
 * Sets up the menu scene and turns its controls into calls on the audio, save, dialog and service
 * code. OnCreate needs a live GameManager, since the audio calls throw without one. After that,
 * back presses arrive through OnUpdate and either close the credits or ask to quit. Closing the
 * credits is also the moment the rating prompt may appear.
 */
#include "game/app/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameExit.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/music/WorldMusic.h"
#include "game/save/SaveManager.h"
#include "game/services/GamePref.h"
#include "game/services/GameService.h"

using Tarn::LevelManager::LevelManager;

void MenuManager::OnCreate() {
    // An authored clip, else the menu's music as the game makes it.
    if (backgroundMusic)
        GameManager::ChangeAudio(backgroundMusic);
    else
        GameManager::ChangeMusic(music::kMenuTrack);
    // The toggle takes its state from the manager, which has already read the stored preference.
    AudioButton->SetIsOn(GameManager::IsAudioEnabled());
    localizationTable = engine::Localization::Instance();
    SaveManager::Instance().Init();
    LevelManager::LevelProgress().Load();
}

std::string MenuManager::Text(const std::string& key) const {
    // With no table the key itself is shown in place of the text.
    return localizationTable ? localizationTable->GetText(key) : key;
}

void MenuManager::OnUpdate() {
    if (!wait.Released()) return;
    // Back closes what is open over the menu before it offers to quit.
    if (CreditsPanel && CreditsPanel->ActiveSelf())
        HideCredits();
    else
        AskToQuit();
}

void MenuManager::AskToQuit() {
    // One question at a time: a second back press while it is open asks nothing more.
    if (dialog && dialog->IsOpen()) return;
    dialog = engine::Dialogs::ShowQuestion(*this, "", Text("quitDescription"), Text("quitYesButton"),
                                           Text("quitNoButton"), [](int result) {
                                               // Result 0 is the yes answer; any other result
                                               // leaves the game running.
                                               if (result == 0) GameExit::Quit();
                                           });
}

void MenuManager::ChangeToScene(const std::string& levelID) { GameManager::ChangeScene(levelID, false); }

// Copies the toggle's state instead of inverting the setting, so the control and the sound can't
// drift apart.
void MenuManager::ToogleAudio() { GameManager::ChangeAudioEnabled(AudioButton->isOn()); }

void MenuManager::HideCredits() {
    if (CreditsPanel) CreditsPanel->SetActive(false);
    CloseCredits();
}

void MenuManager::CloseCredits() {
    // 1 means the player has rated or declined, and the prompt stays away for good unless the
    // preferences are erased.
    if (engine::Prefs::GetInt(kRatePreference) == 1) return;
    if (ratePopUp && ratePopUp->IsOpen()) return;
    ratePopUp = engine::Dialogs::ShowRatePrompt(
        *this, Text("rateMeTitle"), Text("rateMeDescription"), Text("rateMeYesButton"), Text("rateMeLatterButton"),
        Text("rateMeNoButton"), GamePref::AppleID(), GamePref::GoogleID(), [](engine::RateResult result) {
            // Any other result stores nothing, so the prompt comes back the next time the credits
            // close.
            if (result == engine::RateResult::Rated || result == engine::RateResult::Declined)
                engine::Prefs::SetInt(kRatePreference, 1);
        });
}

void MenuManager::ShowAchievemtnUI() { GameService::ShowAchievements(); }
