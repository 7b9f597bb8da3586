#pragma once
// The end-of-level window's opening: its "start" trigger fades in the dim
// behind it and pops the card up. After a win the board has its moment
// first (BoardCelebration) and the window opens when it is over. In the loss
// form (the next control hidden) the window opens at once and the remaining
// controls move up into the place the next control leaves. The window takes
// no press until it has opened: a tap meant for the board just before the
// win must not press a control the player has not seen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/widgets/ParameterAnimation.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class BoardCelebration;

class EndWindowAnimation : public ParameterAnimation {
public:
    static constexpr float kSeconds = 0.35f;

    engine::Ref<engine::Image> dim;
    float dimAlpha = 0.72f;
    engine::Ref<engine::GameObject> next;
    engine::Ref<engine::Transform> replay;
    engine::Ref<engine::Transform> back;
    engine::Vector3 replayLossAt;
    engine::Vector3 backLossAt;
    // The window's plate shrinks to the loss form's controls.
    engine::Ref<engine::RectTransform> plate;
    engine::Vector2 lossPlateSize;
    engine::Vector3 lossPlateAt;
    // The replay control becomes the loss form's main one.
    engine::Ref<engine::Image> replayPlate;
    engine::Color lossReplayColor;
    engine::Ref<engine::Text> title;
    engine::Color lossTitleColor = engine::Color::Hex(0xF1948A);
    engine::Ref<BoardCelebration> celebration;

    // The window has opened and its controls take presses.
    bool TakesInput() const { return takesInput_; }

protected:
    void OnParameter(engine::Animator& animator, const std::string& name) override;

private:
    void Open();
    void LayOutLoss();
    // Switches the window's presses off while it opens, and back on.
    void SetTakesInput(bool on);

    engine::Tween tween_;
    // The window's graphics that catch presses once it is open.
    std::vector<engine::Ref<engine::Graphic>> pressable_;
    bool takesInput_ = true;
};
