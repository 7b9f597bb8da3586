/*
 * Binds a catalogue level to its marks, its number object and its click. SetLevel stores the level
 * and sets the marks, SetLevelNumber attaches the number, and a click reads the stored level to
 * choose between loading and the locked reaction. The lock state is read again at each click,
 * while the lock image changes only when SetLevel runs.
 */
#include "game/levelmanager/ui/LevelButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerException.h"
#include "game/levelmanager/LevelManagerExtension.h"

namespace Tarn::LevelManager::UI::Components {

void LevelButton::OnCreate() {
    // Rebinding the stored level brings the marks in line with it. The call is virtual, so a
    // derived button refreshes its own marks too.
    SetLevel(_level, _audio.Get());
    _button = GetComponent<engine::Button>();
    _button->onClick.Subscribe(*this, [this] { OnButtonClick(); });
}

void LevelButton::SetLevel(const LevelPtr& level, engine::AudioSource* audio) {
    if (!level) return;
    _audio = audio;
    _level = level;
    if (auto* lock = LockImage.Get()) lock->SetActive(level->Lock());
    if (auto* complete = CompleteImage.Get()) complete->SetActive(level->IsComplete());
}

void LevelButton::SetLevelNumber(engine::GameObject* number) {
    // Both checks come before the first change, so a throw leaves the button as it was.
    if (!LevelNumberPosition)
        throw LevelManagerException("The level button " + gameObject().Name() +
                                    "has no leve number position transform.");
    if (!number) throw engine::MissingReference("no level number object to attach");
    LevelNumber = number;
    number->transform().SetParent(LevelNumberPosition.Get(), false);
    number->transform().SetLocalPosition({0, 0, 0});
    auto* own = gameObject().rectTransform();
    if (auto* rect = number->rectTransform(); rect && own) rect->SetSizeDelta(own->SizeDelta());
}

void LevelButton::OnButtonClick() {
    // Without a bound level a click does nothing, not even a sound.
    if (!_level) return;
    auto* audio = _audio.Get();
    if (!_level->Lock()) {
        if (UnlockSelectAudio && audio) audio->PlayOneShot(UnlockSelectAudio);
        LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), _level, engine::LoadSceneMode::Single);
    } else {
        if (LockSelectAudio && audio) audio->PlayOneShot(LockSelectAudio);
        OnLockedSelect();
    }
}

}  // namespace Tarn::LevelManager::UI::Components
