/*
 * Brings the button, label and muted mark in line with the audio state, on enabling and at each
 * Refresh.
 */
#include "game/scenes/SoundOnControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/scenes/LocalizedText.h"

void SoundOnControl::OnEnable() { Refresh(); }

void SoundOnControl::Refresh() {
    // Without a GameManager the audio counts as off, so the button stays usable.
    const bool on = GameManager::Instance() && GameManager::IsAudioEnabled();
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!on);
    if (label) {
        label->key = on ? onKey : offKey;
        label->Refresh();
    }
    if (mutedMark) mutedMark->SetActive(!on);
}
