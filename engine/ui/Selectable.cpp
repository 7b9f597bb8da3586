/*
 * Keeps the interactable and pressed state of a widget and shows it as a tint on its target
 * graphic. Pointer events, enabling and SetInteractable change the state and then call ApplyTint,
 * which works the colour out afresh each time.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // A press does not outlast disabling, so the widget does not come back looking pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

// Not guarded by interactable_, so a release clears the press in either state.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

Rect Selectable::FocusScreenRect() const {
    auto* rt = gameObject().rectTransform();
    return rt ? Canvas::ScreenRectOf(*rt) : Rect{};
}

void Selectable::ApplyTint() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();  // may be added after us
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White leaves the graphic's own colour unchanged, because the two are multiplied when
        // drawn.
        g->tint = Color::White();
        return;
    }
    // Tested first, so the disabled colour wins over the pressed one.
    if (!interactable_)
        g->tint = colors.disabledColor;
    else if (pressed_)
        g->tint = colors.pressedColor;
    else
        g->tint = colors.normalColor;
}

}  // namespace engine
