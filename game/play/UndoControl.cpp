/*
 * Offers the level's undo through a button and the keyboard, and in each update matches the look
 * of the button and its icon to whether an undo is possible.
 */
#include "game/play/UndoControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/GameLevelManager.h"

bool UndoControl::KeyPressed() {
    using engine::Input;
    using engine::Key;
    return Input::GetKeyDown(Key::U) || (Input::GetKeyDown(Key::Z) && Input::GetKey(Key::Control));
}

void UndoControl::OnStart() {
    if (button) {
        engine::Ref<UndoControl> self = this;
        button->onClick.Subscribe(*this, [self] {
            if (self && self->level) self->level->Undo();
        });
    }
    if (icon)
        for (auto* part : icon->GetComponentsInChildren<engine::Graphic>(true)) iconParts_.emplace_back(part);
}

void UndoControl::OnUpdate() {
    if (!level) return;
    // The undo runs before CanUndo is asked, so the look already reflects it.
    if (KeyPressed()) level->Undo();
    Show(level->CanUndo());
}

void UndoControl::Show(bool available) {
    // shown_ starts at -1, which equals neither 0 nor 1, so the first call sets the look and later
    // ones act only on a change.
    if (shown_ == static_cast<int>(available)) return;
    shown_ = available;
    if (button) button->SetInteractable(available);
    for (auto& part : iconParts_)
        if (part) part->SetAlpha(available ? 1.f : kDisabledIconAlpha);
}
