#pragma once
// The settings screen: music and effects volume (heard while a slider moves,
// kept when it is let go; the effects slider plays a sample), the language
// (every text follows at once), reduced motion, fullscreen where there is a
// window (following the window's own key too), and "Reset progress"
// behind a question. Everything is kept at once
// (PlayerSettings, LanguageChoice, ProgressReset).
//
// It opens on its own from the menu (a scene change), or over the scene
// shown now (the paused level) with OpenOver: then Back, and the back key,
// close it and the paused level is as it was; on its own they lead to the
// menu. After a reset the screen leads to the menu in both cases, since a
// level under it belongs to the progress that is gone.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Dialog;
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class SettingsScreen : public engine::Component {
public:
    static constexpr const char* kSceneName = "Settings";

    engine::Ref<engine::Slider> music;
    engine::Ref<engine::Slider> effects;
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Text> effectsValue;
    // The language buttons and the codes they choose.
    engine::Ref<engine::Button> firstLanguage;
    engine::Ref<engine::Button> secondLanguage;
    std::string firstCode = "pt-BR";
    std::string secondCode = "en-US";
    engine::Ref<engine::Toggle> reducedMotion;
    engine::Ref<engine::Toggle> fullscreen;
    // Hidden where the platform has no window to fill the screen.
    engine::Ref<engine::GameObject> fullscreenRow;
    // The effects slider's sample, on this source.
    engine::Ref<engine::AudioSource> sampleSource;
    std::shared_ptr<const engine::AudioClip> sample;
    // The open question or notice, if any.
    std::shared_ptr<engine::Dialog> dialog;

    // Loads the screen over the scenes shown now.
    static void OpenOver();
    // Back: to the scene beneath, else to the menu.
    void Close();
    // The question; its yes resets the progress and says how it went.
    void AskToReset();
    void ChooseLanguage(const std::string& code);
    // The controls as the settings are now.
    void Refresh();
    // Opened over another scene (the paused level).
    static bool OverAnotherScene();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnBackKey();
    void ToMenu();
    void PlaySample();
    engine::Subscription backHook_ = 0;
};
