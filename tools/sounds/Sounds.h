#pragma once
// What quadrelle-sounds makes: the effects and the music loops.
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace sounds {

// The sound-effect player's eleven slots, by index.
synth::Buffer Effect(int slot);
// The level select's own effects and the Sandbox's tap.
synth::Buffer Locked();
synth::Buffer WorldOpen();
synth::Buffer SandboxBlip();

// A music loop: `number` as in Cenario/Musicas/Musica<number> (1: the menu
// and the level select; W + 1: world W). Its last sample runs into its
// first.
synth::Buffer Music(int number);
// How many music loops there are.
int MusicCount();

}  // namespace sounds
