#pragma once
// The pause window's sound control only switches the audio on, so it says
// so: "Turn sound on" while the audio is off, and a disabled "Sound is on"
// while it is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
}  // namespace engine

class SoundOnControl : public engine::Component {
public:
    engine::Ref<engine::LocalizedText> label;
    std::string offKey = "pauseSoundOn";
    std::string onKey = "pauseSoundIsOn";
    // Shown while the audio is off, and while it is on.
    engine::Ref<engine::GameObject> mutedMark;
    engine::Ref<engine::GameObject> soundMark;
    // The label reads as a state, not a control, while the audio is on.
    engine::Color offColor = engine::Color::Hex(0xECF0F1);
    engine::Color onColor = engine::Color::Hex(0x95A5A6);

    void Refresh();

protected:
    void OnEnable() override;
};
