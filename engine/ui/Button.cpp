/*
 * Passes a click on to onClick only while interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/Guard.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
