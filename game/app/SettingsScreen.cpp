/*
 * Ties a screen's sliders, buttons and toggles to the stored settings in both directions. OnCreate
 * subscribes to the controls, and Refresh later fills them without notifying, so showing a value
 * is not taken for the player changing it. While the screen is enabled, a hook in the input phase
 * handles the back key. Whether a scene lies beneath decides how the screen closes: it unloads
 * itself alone or loads the menu. The dialog member holds first the reset question and then its
 * result, so one test covers both.
 */
#include "game/app/SettingsScreen.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/LanguageChoice.h"
#include "game/app/PlayerSettings.h"
#include "game/app/ProgressReset.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"

using namespace Tarn::LevelManager;

namespace {
// Rounds to the nearest whole number: 0.426 shows as 43%, where a plain cast would give 42%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
}  // namespace

void SettingsScreen::OpenOver() {
    if (engine::SceneManager::GetSceneByName(kSceneName)) return;  // open already
    engine::SceneManager::LoadScene(kSceneName, engine::LoadSceneMode::Additive);
}

// The count includes this screen's own scene, so 1 means that it stands alone.
bool SettingsScreen::OverAnotherScene() { return engine::SceneManager::SceneCount() > 1; }

void SettingsScreen::OnCreate() {
    if (auto* s = music.Get()) {
        s->onValueChanged.Subscribe(*this, [this](float v) {
            // A drag can report many values; passing false spares the preferences a write for each
            // of them, and the committed event below stores the last one.
            PlayerSettings::SetMusicVolume(v, false);
            if (musicValue) musicValue->text = Percent(v);
        });
        s->onValueCommitted.Subscribe(*this, [](float v) { PlayerSettings::SetMusicVolume(v); });
    }
    if (auto* s = effects.Get()) {
        s->onValueChanged.Subscribe(*this, [this](float v) {
            PlayerSettings::SetEffectsVolume(v, false);
            if (effectsValue) effectsValue->text = Percent(v);
        });
        // The volume is set before the sample plays, so the sample is heard at the level just
        // chosen.
        s->onValueCommitted.Subscribe(*this, [this](float v) {
            PlayerSettings::SetEffectsVolume(v);
            PlaySample();
        });
    }
    if (auto* b = firstLanguage.Get()) b->onClick.Subscribe(*this, [this] { ChooseLanguage(firstCode); });
    if (auto* b = secondLanguage.Get()) b->onClick.Subscribe(*this, [this] { ChooseLanguage(secondCode); });
    if (auto* t = reducedMotion.Get())
        t->onValueChanged.Subscribe(*this, [](bool on) { PlayerSettings::SetReducedMotion(on); });
    if (auto* t = fullscreen.Get())
        t->onValueChanged.Subscribe(*this, [](bool on) { PlayerSettings::SetFullscreen(on); });
}

void SettingsScreen::OnEnable() {
    Refresh();
    // The back key is this screen's while it is up, not the paused level's beneath.
    engine::Ref<SettingsScreen> self = this;
    // The hook holds a weak Ref and not a bare this, so a call that comes after the component is
    // gone does nothing. The returned id is what OnDisable needs to take the hook out again.
    backHook_ = engine::World::Current().OnPhase(engine::FramePhase::Input, [self] {
        if (self) self->OnBackKey();
    });
}

void SettingsScreen::OnDisable() {
    // An id of 0 means that no hook is set, so a second disable removes nothing. The world may
    // already be gone when the screen is torn down, hence CurrentOrNull below.
    if (backHook_ == 0) return;
    if (auto* world = engine::World::CurrentOrNull()) world->RemovePhaseHook(engine::FramePhase::Input, backHook_);
    backHook_ = 0;
}

// The toggle is corrected without notifying; otherwise its subscription would send the window's
// own change back to the window as a new request.
void SettingsScreen::OnUpdate() {
    // The window's own key (F11) may change it while the screen is up.
    if (auto* t = fullscreen.Get(); t && t->isOn() != PlayerSettings::Fullscreen())
        t->SetIsOnWithoutNotify(PlayerSettings::Fullscreen());
}

void SettingsScreen::OnBackKey() {
    if (!engine::Input::GetBackKeyDown()) return;
    // Consumed before the dialog is looked at, so a press that leaves this screen open does not
    // reach the scene beneath either.
    engine::Input::Get().ConsumeKeys();
    // A question open over the screen takes the key itself.
    if (dialog && dialog->IsOpen()) return;
    Close();
}

// Reads each value from the settings and not from the controls, so it can run again after any
// change, as ChooseLanguage does.
void SettingsScreen::Refresh() {
    const float m = PlayerSettings::MusicVolume(), e = PlayerSettings::EffectsVolume();
    if (auto* s = music.Get()) s->SetValueWithoutNotify(m);
    if (auto* s = effects.Get()) s->SetValueWithoutNotify(e);
    if (musicValue) musicValue->text = Percent(m);
    if (effectsValue) effectsValue->text = Percent(e);
    if (auto* t = reducedMotion.Get()) t->SetIsOnWithoutNotify(PlayerSettings::ReducedMotion());
    if (auto* row = fullscreenRow.Get()) row->SetActive(PlayerSettings::OffersFullscreen());
    if (auto* t = fullscreen.Get()) t->SetIsOnWithoutNotify(PlayerSettings::Fullscreen());
    // The chosen language is marked by more than its colour.
    const auto* table = engine::Localization::Instance();
    const std::string current = table ? table->CurrentLanguage() : std::string{};
    for (auto [button, code] :
         {std::pair{firstLanguage.Get(), firstCode}, std::pair{secondLanguage.Get(), secondCode}}) {
        if (!button) continue;
        const bool chosen = code == current;
        // With the button's own transition off, the colour given to its plate below is the one
        // that stays.
        button->transition = engine::Transition::None;
        if (auto* plate = button->GetComponent<engine::Image>())
            plate->color = chosen ? engine::Color::Hex(0x1E7A46) : engine::Color::Hex(0x2A3B4C);
        if (auto* mark = button->transform().Find("Chosen")) mark->gameObject().SetActive(chosen);
    }
}

// Refresh comes after the choice so that the mark moves to the new language. Without a table
// nothing is chosen and the mark stays where it was.
void SettingsScreen::ChooseLanguage(const std::string& code) {
    if (auto* table = engine::Localization::Instance()) LanguageChoice::Choose(*table, code);
    Refresh();
}

void SettingsScreen::PlaySample() {
    GameManager* gm = GameManager::Instance();
    // With the audio switch off no sample plays, but the new volume has been stored by then all
    // the same.
    if (!gm || !GameManager::IsAudioEnabled()) return;
    if (auto* source = sampleSource.Get(); source && sample) source->PlayOneShot(sample);
}

void SettingsScreen::AskToReset() {
    // A second press while the question or its result is still open does nothing, so dialogs do
    // not pile up.
    if (dialog && dialog->IsOpen()) return;
    using engine::LocalizedText;
    dialog = engine::Dialogs::ShowQuestion(
        *this, LocalizedText::Lookup("settingsResetTitle"), LocalizedText::Lookup("settingsResetQuestion"),
        LocalizedText::Lookup("settingsResetYes"), LocalizedText::Lookup("settingsResetNo"), [this](int answer) {
            // Answer 0 is the yes button; any other answer leaves the progress alone.
            if (answer != 0) return;
            const bool done = ProgressReset::Run();
            // The result takes the question's place in dialog, so the back key's test covers it
            // too. A level beneath is left even when the reset reports failure, because the
            // progress may have been cleared for this run without being saved.
            dialog = engine::Dialogs::ShowMessage(
                *this, "", LocalizedText::Lookup(done ? "settingsResetDone" : "settingsResetFailed"),
                LocalizedText::Lookup("settingsResetOk"), [this](int) {
                    // A level beneath belongs to the progress that is gone.
                    if (OverAnotherScene()) ToMenu();
                });
        });
}

// Unloading this scene alone leaves the paused level as it was. When there is no other scene to
// fall back on, the menu is loaded instead.
void SettingsScreen::Close() {
    if (OverAnotherScene())
        engine::SceneManager::UnloadScene(kSceneName);
    else
        ToMenu();
}

void SettingsScreen::ToMenu() {
    // A paused level beneath lowered the music; the menu plays it at full volume.
    if (OverAnotherScene() && GameManager::Instance()) GameManager::ChangeAudioVolume(1.f);
    // The menu is looked up in the catalogue by name, and Single mode replaces the loaded scenes,
    // a paused level among them.
    LevelPtr menu = LevelConfigExtension::FindLevelByName(LevelManager::Config(), CatalogueEntries::kMenuName);
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), menu, engine::LoadSceneMode::Single);
}
