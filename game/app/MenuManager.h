#pragma once
// The main menu's script: on creation it starts the menu music, shows the
// audio setting on the audio switch, readies the save store and reads the
// saved progress back. The back key asks whether to quit (on its release),
// or closes the credits when they are open; closing the credits may offer the rate prompt, until the player rated or
// refused ("rateme" = 1). The operations are bound to the menu's controls.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"

namespace engine {
class AudioClip;
class Button;
class Dialog;
class GameObject;
class Localization;
class Toggle;
}  // namespace engine

class MenuManager : public engine::Component {
public:
    static constexpr const char* kRatePreference = "rateme";

    // Authored; when empty, the menu's music as the game makes it.
    std::shared_ptr<const engine::AudioClip> backgroundMusic;
    // The last quit question shown.
    std::shared_ptr<engine::Dialog> dialog;
    engine::Ref<engine::Localization> localizationTable;
    // The last rate prompt shown.
    std::shared_ptr<engine::Dialog> ratePopUp;
    engine::Ref<engine::Toggle> AudioButton;
    // Wired in the scene; the menu's code does not touch it.
    engine::Ref<engine::Button> AchievementButton;
    // The credits window over the menu (optional): its close control and the back key hide it.
    engine::Ref<engine::GameObject> CreditsPanel;
    // The back key went down and has not yet been released.
    engine::BackKeyPress wait;

    void ChangeToScene(const std::string& levelID);
    void ToogleAudio();
    void CloseCredits();
    // Hides the credits window, then CloseCredits.
    void HideCredits();
    void ShowAchievemtnUI();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::string Text(const std::string& key) const;
    void AskToQuit();
};
