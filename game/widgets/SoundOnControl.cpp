/*
 * Paints the button, label and marks from the audio state whenever the object is enabled or
 * Refresh is called from outside, as the pause window does on opening.
 */
#include "game/widgets/SoundOnControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"

void SoundOnControl::OnEnable() { Refresh(); }

void SoundOnControl::Refresh() {
    // Without a game manager the audio counts as off, and the state is not asked for.
    const bool on = GameManager::Instance() && GameManager::IsAudioEnabled();
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!on);
    if (label) {
        label->key = on ? onKey : offKey;
        label->Refresh();
        if (auto* text = label->GetComponent<engine::Text>()) text->color = on ? onColor : offColor;
    }
    if (mutedMark) mutedMark->SetActive(!on);
    if (soundMark) soundMark->SetActive(on);
}
