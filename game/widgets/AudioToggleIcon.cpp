/*
 * Keeps the two marks opposite to each other by following the toggle on the same object, once at
 * creation and again on every change of its value, until it is destroyed.
 */
#include "game/widgets/AudioToggleIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void AudioToggleIcon::OnCreate() {
    toggle_ = GetComponent<engine::Toggle>();
    if (toggle_) subscription_ = toggle_->onValueChanged.Subscribe(*this, [this](bool) { Refresh(); });
    Refresh();
}

void AudioToggleIcon::OnDestroy() {
    if (toggle_) toggle_->onValueChanged.Unsubscribe(subscription_);
}

void AudioToggleIcon::Refresh() {
    if (!toggle_) return;
    if (soundMark) soundMark->SetActive(toggle_->isOn());
    if (mutedMark) mutedMark->SetActive(!toggle_->isOn());
}
