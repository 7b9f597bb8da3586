#pragma once
// The level-select screen's controller: the sound toggle and the music,
// the popup that celebrates a newly opened world (read from the save-store
// value "unlockWorld", UnlockWorld.h), and the back key, which returns to
// the menu when it is released.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"

namespace engine {
class AudioClip;
class AudioSource;
class RectTransform;
class ScrollRect;
class Template;
class Toggle;
}  // namespace engine
class TimeLineUI;

class LevelSelectManager : public engine::Component {
public:
    // Its vertical scrolling is off while the unlock popup is up.
    engine::Ref<engine::ScrollRect> scrollRect;
    // The parent of the unlock popup.
    engine::Ref<engine::RectTransform> GUICanvas;
    // Holds at least one engine::Button, and an AudioSource on its root.
    const engine::Template* UnlockTemplate = nullptr;
    // Authored; when empty, the menu's music as the game makes it.
    std::shared_ptr<const engine::AudioClip> backgroundMusic;
    engine::Ref<engine::Toggle> AudioButton;
    // The level buttons' click sounds.
    engine::Ref<engine::AudioSource> LayoutAudio;
    engine::Ref<TimeLineUI> TimeLine;

    // Bound to the screen's buttons: changes scene without committing first.
    void ChangeScene(const std::string& levelID);
    // Bound to the sound toggle.
    void ToogleAudio();
    // Bound to the unlock popup's button.
    void OnUnlockClick();

    int PendingWorld() const { return _unlockWorld; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // A value that is not a decimal integer is reset to nothing pending.
    void VerifyNewWorldUnlock();

    int _unlockWorld = -1;
    engine::BackKeyPress wait;
};
