#include "game/widgets/AudioToggleIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void AudioToggleIcon::OnCreate() {
    _toggle = GetComponent<engine::Toggle>();
    if (_toggle) _subscription = _toggle->onValueChanged.Subscribe(*this, [this](bool) { Refresh(); });
    Refresh();
}

void AudioToggleIcon::OnDestroy() {
    if (_toggle) _toggle->onValueChanged.Unsubscribe(_subscription);
}

void AudioToggleIcon::Refresh() {
    if (!_toggle) return;
    if (soundMark) soundMark->SetActive(_toggle->isOn());
    if (mutedMark) mutedMark->SetActive(!_toggle->isOn());
}
