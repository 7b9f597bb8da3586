#pragma once
// The end-of-level window: opens its container, reveals one star every half
// second, shows the result message by its localisation key, plays the win
// sound of the score, and on a loss hides the control that leads on. On the
// last level of a world (or of the game) its back control is disabled, so
// the player moves on to the world the win has opened.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class VictoryWindow : public engine::Component {
public:
    static constexpr const char* kStartTrigger = "start";
    static constexpr float kStarInterval = 0.5f;

    engine::Ref<engine::Text> VictoryText;
    engine::Ref<engine::GameObject> sfxManager;
    // Localisation keys of the result message by star count (0: lost).
    std::vector<std::string> StarsMessage;
    // One animator per star, in display order.
    std::vector<engine::Ref<engine::Animator>> Stars;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::Button> BackButton;

    // quantity: the stars won, 1 to 3, or 0 for a loss.
    void Show(int quantity);

protected:
    void OnCreate() override;

private:
    engine::Routine PlayStars(int quantity);

    engine::Ref<engine::Animator> _animator;
};
