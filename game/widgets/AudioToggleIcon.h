#pragma once
// The look of the screen's audio switch: sound waves beside the speaker
// while it is on, a slash across it while it is off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class AudioToggleIcon : public engine::Component {
public:
    engine::Ref<engine::GameObject> soundMark;
    engine::Ref<engine::GameObject> mutedMark;

    void Refresh();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Toggle> toggle_;
    engine::Subscription subscription_ = 0;
};
