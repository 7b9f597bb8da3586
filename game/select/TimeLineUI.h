#pragma once
// The bar of world buttons. Choosing a world raises its button ("In"),
// lowers the one chosen before ("Out"), shows a popup with the world's text
// above it and glides the level map to the world's place. Moving the map by
// hand afterwards closes the popup and lowers the button.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/select/WorldProperties.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Localization;
class ScrollRect;
class Text;
}  // namespace engine
namespace Tarn::LevelManager::UI {
namespace Extender {
class ScrollRectExtender;
}
namespace Layout {
class BaseLayout;
}
}  // namespace Tarn::LevelManager::UI

class TimeLineUI : public engine::Component {
public:
    std::vector<WorldProperties> WorldsPropertie;
    // Its movement by the player hides the popup.
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<Tarn::LevelManager::UI::Extender::ScrollRectExtender> ScrollExtender;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::Text> PopUpText;
    // Moved sideways to sit above the chosen world's button.
    engine::Ref<engine::RectTransform> PopUpAnchor;
    std::shared_ptr<const engine::AudioClip> ClickAudio;
    engine::Ref<Tarn::LevelManager::UI::Layout::BaseLayout> LevelLayout;

    // Chooses the world whose button this is; bound to every world button.
    void OnButtonClick(engine::Button* button);
    // Chooses world buttonIndex as if its button had been clicked.
    void StartButtonClick(int buttonIndex);
    // Puts the map where world buttonIndex's button glides it, without the
    // popup or the click (what a celebrated new world shows behind its window).
    void ShowWorld(int buttonIndex);

    // Set while a chosen glide runs and for a second after it arrived.
    bool WaitingForGlide() const { return _waitTweening; }
    engine::Animator* LastButton() const { return _lastButton.Get(); }

    static constexpr float kSettleSeconds = 1.f;
    // The chosen level comes to rest this far above the map's middle, so the
    // popup over the timeline leaves the level below it (the previous
    // world's last) in sight.
    static constexpr float kRestAboveMiddle = 120;

protected:
    void OnCreate() override;

private:
    void OnTweeningFinish(engine::Subscription self);
    void OnValueChange(engine::Vector2 position);

    engine::Ref<engine::Animator> _lastButton;
    engine::Ref<engine::Localization> localization_;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _waitTweening = false;
};
