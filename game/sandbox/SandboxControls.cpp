/*
 * Binds a button and a toggle to their labels and a sound at start, and polls the back key in each
 * update to quit.
 */
#include "game/sandbox/SandboxControls.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void SandboxControls::OnStart() {
    if (button) button->onClick.Subscribe(*this, [this] { OnButtonClick(); });
    if (soundToggle) soundToggle->onValueChanged.Subscribe(*this, [this](bool on) { OnSoundToggled(on); });
}

void SandboxControls::OnButtonClick() {
    ++clicks_;
    // The first click reads "Pressed 1 time", the second "Pressed 2 times".
    clickLabel->text = "Pressed " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
}

void SandboxControls::OnSoundToggled(bool on) {
    soundLabel->text = on ? "Sound on" : "Sound off";
    // The sound is optional; the label changes even without one.
    if (sound) sound->SetMute(!on);
}

void SandboxControls::OnUpdate() {
    // Acts once the key is let go, like the game's screens.
    if (backPressed_.Released()) engine::Platform::Quit();
}
