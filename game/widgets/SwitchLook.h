#pragma once
// The look of an on/off switch: a pill whose knob sits at the right and
// whose plate takes the "on" colour while the toggle on the same object is
// on, at the left on the "off" colour otherwise, so the state reads from the
// knob's place as well as from the colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Toggle;
class Transform;
}  // namespace engine

class SwitchLook : public engine::Component {
public:
    engine::Ref<engine::Image> plate;
    engine::Ref<engine::Transform> knob;
    float knobTravel = 28;  // from the middle to either end
    engine::Color onColor = engine::Color::Hex(0x1E7A46);
    engine::Color offColor = engine::Color::Hex(0x4A5D70);

    void Refresh();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int shown_ = -1;
};
