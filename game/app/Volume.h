#pragma once
// A toggle's mute switch for the audio source on its own object; the mute
// state is stored under "audio" ("True" while muted; nothing reads it).
#include "engine/core/Component.h"

class Volume : public engine::Component {
public:
    static constexpr const char* kPreference = "audio";

    void AdjustVolume(bool currentVolume);
};
