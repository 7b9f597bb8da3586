#pragma once
// What quadrelle-sounds makes: the effects. (The music is made by the game
// at run time; the tool writes it only for listening.)
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace synth = engine::synth;

namespace sounds {

// The sound-effect player's eleven slots, by index.
synth::Buffer Effect(int slot);
// The level select's own effects and the Sandbox's tap.
synth::Buffer Locked();
synth::Buffer WorldOpen();
synth::Buffer SandboxBlip();

}  // namespace sounds
