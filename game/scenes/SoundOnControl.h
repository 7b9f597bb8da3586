#pragma once
// The pause window's sound control only switches the audio on, so it says
// so: "Turn sound on" while the audio is off, and a disabled "Sound is on"
// while it is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class LocalizedText;

class SoundOnControl : public engine::Component {
public:
    engine::Ref<LocalizedText> label;
    std::string offKey = "pauseSoundOn";
    std::string onKey = "pauseSoundIsOn";
    // Shown while the audio is off.
    engine::Ref<engine::GameObject> mutedMark;

    void Refresh();

protected:
    void OnEnable() override;
};
