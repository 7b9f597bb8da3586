#pragma once
// The shared part of Button and Toggle: interactable, the colour-tint
// transition of a target graphic (normal, pressed, disabled), and the
// keyboard focus (every one can take it unless `focusable` is off; Enter
// or Space acts as a click).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerHandler, public IFocusable {
public:
    bool focusable = true;
    // Where the focus starts when nothing has it: higher first, then the topmost.
    int focusPriority = 0;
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

    GameObject& FocusObject() override { return gameObject(); }
    bool CanFocus() const override { return focusable && interactable_ && isActiveAndEnabled(); }
    Rect FocusScreenRect() const override;
    int FocusPriority() const override { return focusPriority; }
    // A click without a pointer.
    void OnFocusSubmit() override { OnPointerClick(PointerEventData{}); }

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
