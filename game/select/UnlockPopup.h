#pragma once
// The unlock popup's own behaviour: it names the world the level-select
// screen is celebrating (or the end of the game), fades in, plays its
// fanfare on its object's audio source and closes when its button is
// clicked. The screen wires the button to its own handler as well.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UnlockPopup : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::Button> Continue;
    engine::Ref<engine::Image> Dim;
    engine::Ref<engine::RectTransform> Card;
    std::shared_ptr<const engine::AudioClip> Fanfare;

    static constexpr float kDimAlpha = 0.62f;

protected:
    void OnCreate() override;
    void OnStart() override;
};
