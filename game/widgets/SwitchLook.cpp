/*
 * Polls the toggle on its own object each update and repaints plate and knob only when the
 * toggle's state differs from the one last drawn.
 */
#include "game/widgets/SwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void SwitchLook::OnEnable() {
    // -1 equals neither 0 nor 1, so if the toggle is missing now, the first update that finds one
    // still draws.
    shown_ = -1;
    Refresh();
}

void SwitchLook::OnUpdate() {
    const auto* toggle = GetComponent<engine::Toggle>();
    if (toggle && static_cast<int>(toggle->isOn()) != shown_) Refresh();
}

void SwitchLook::Refresh() {
    const auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    const bool on = toggle->isOn();
    shown_ = on;
    if (auto* p = plate.Get()) p->color = on ? onColor : offColor;
    if (auto* k = knob.Get()) {
        auto at = k->LocalPosition();
        k->SetLocalPosition({on ? knobTravel : -knobTravel, at.y, at.z});
    }
}
