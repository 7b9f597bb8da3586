#pragma once
// The game's music, made in code: one track for the menu and the level
// select and one for each world, each a loop of at least 90 s in sections of
// eight bars that vary (melody, rhythm, instruments, key and density), its
// last bar leading back into its first. The notes are drawn with integers
// from a fixed seed per track, so every build writes the same score; the
// samples are mono floats at engine::synth::kRate.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace music {

// The loudness of every track: the RMS of the whole loop, about -23.7 dBFS,
// so the music stays behind the effects.
constexpr double kRms = 0.065;
// Track 1 plays in the menu and the level select; world W plays track W + 1.
constexpr int kMenuTrack = 1;
int TrackCount();
inline int WorldTrack(int world) { return world + 1; }
// The name a track's clip goes by, as a resource path would.
std::string TrackName(int number);

// One note of a score, in whole numbers only.
struct ScoreNote {
    enum Voice : std::uint8_t { Pad, Bass, Arp, Lead, Lead2, Counter, Kick, Hat };
    int at = 0;      // sixteenths from the loop's start
    int length = 0;  // sixteenths
    int midi = 0;
    Voice voice = Pad;
    int level = 100;  // percent of the voice's level
};

struct Score {
    int bars = 0;
    int phrases = 0;  // of eight bars each
    double bpm = 0;
    std::vector<ScoreNote> notes;  // by start
    // The section of each phrase, e.g. "A", "A'", "B", "C".
    std::vector<std::string> sections;
};

// Empty for a number out of range.
Score MakeScore(int number);
// The track as samples at kRms. Returns empty when cancel turns true.
engine::synth::Buffer Render(int number, const std::atomic<bool>* cancel = nullptr);

}  // namespace music
