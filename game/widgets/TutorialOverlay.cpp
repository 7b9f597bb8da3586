/*
 * Hooks the button's click on creation, inactive children included; without a button it does
 * nothing.
 */
#include "game/widgets/TutorialOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void TutorialOverlay::OnCreate() {
    auto* button = GetComponentInChildren<engine::Button>(true);
    if (!button) return;
    button->onClick.Subscribe(*this, [this] { gameObject().SetActive(false); });
}
