#pragma once
// The shared part of Button and Toggle: interactable, and the colour-tint
// transition of a target graphic (normal, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }

    bool HandlesClick() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
