#pragma once
// One button of a level layout: shows the lock and completion marks of its
// catalogue level and, when clicked, loads that level (unlocked) or plays
// the lock sound (locked).
//
// The object also carries an engine::Button. The level is the one stored
// with the screen until the layout re-binds the button to the live
// catalogue at screen start.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levelmanager/Handles.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tarn::LevelManager::UI::Components {

class LevelButton : public engine::Component {
public:
    // Shown exactly while the level is locked / complete; optional.
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::GameObject> CompleteImage;
    // Played on the layout's audio source when a locked / unlocked level is clicked; optional.
    std::shared_ptr<const engine::AudioClip> LockSelectAudio;
    std::shared_ptr<const engine::AudioClip> UnlockSelectAudio;
    // Receives the number object; required by SetLevelNumber.
    engine::Ref<engine::RectTransform> LevelNumberPosition;
    engine::Ref<engine::GameObject> LevelNumber;

    const LevelPtr& Level() const { return _level; }
    engine::AudioSource* Audio() const { return _audio.Get(); }

    // Binds a level and the audio source of the click sounds; a missing
    // level changes nothing.
    virtual void SetLevel(const LevelPtr& level, engine::AudioSource* audio);
    // Puts the number object under LevelNumberPosition, sized as the button.
    virtual void SetLevelNumber(engine::GameObject* number);

protected:
    void OnCreate() override;
    virtual void OnButtonClick();
    // A locked level was clicked (after its sound); the game's buttons react.
    virtual void OnLockedSelect() {}

    engine::Ref<engine::Button> _button;

private:
    LevelPtr _level;
    engine::Ref<engine::AudioSource> _audio;
};

}  // namespace Tarn::LevelManager::UI::Components
