// The music: one short loop a world, each a song of eight bars with a pad,
// a bass, a plucked arpeggio, a melody made from a motif and light drums,
// all written into a circular buffer so the loop has no seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/sounds/Sounds.h"

namespace sounds {

using namespace synth;

namespace {

enum class Lead { Pluck, Bell, Organ, Soft };

struct Song {
    int root;                  // MIDI note of the tonic
    std::array<int, 7> scale;  // semitones of the mode
    double bpm;
    std::array<int, 8> chords;  // scale degree of each bar's chord
    Lead lead;
    bool kick;           // a soft kick on one and three
    float hats;          // the hats' level (0: none)
    std::uint32_t seed;  // the melody's
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};

// Musica1 is the menu and the level select; MusicaW+1 is world W, the last
// one the bonus world.
const Song kSongs[] = {
    {60, kMajor, 84, {0, 5, 3, 4, 0, 5, 1, 4}, Lead::Bell, false, 0.0f, 3},
    {67, kMajor, 100, {0, 4, 5, 3, 0, 4, 3, 4}, Lead::Pluck, false, 0.05f, 7},
    {62, kDorian, 96, {0, 3, 0, 6, 0, 3, 4, 6}, Lead::Organ, true, 0.05f, 21},
    {57, kMinor, 104, {0, 5, 2, 6, 0, 5, 3, 4}, Lead::Pluck, true, 0.06f, 5},
    {65, kLydian, 90, {0, 1, 0, 4, 0, 1, 5, 4}, Lead::Bell, false, 0.04f, 13},
    {64, kMixolydian, 112, {0, 6, 3, 0, 0, 6, 3, 4}, Lead::Soft, true, 0.06f, 17},
    {62, kMajor, 120, {0, 3, 4, 0, 5, 3, 1, 4}, Lead::Bell, true, 0.06f, 29},
};

// The MIDI note of scale step `step` (7 steps an octave) above the root.
int StepNote(const Song& s, int step) {
    int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    int degree = step - octave * 7;
    return s.root + 12 * octave + s.scale[static_cast<size_t>(degree)];
}

bool InChord(int step, int chordDegree) {
    int d = ((step - chordDegree) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Onsets of a bar of the melody in eighths (0..7).
const std::vector<std::vector<int>> kRhythms = {
    {0, 2, 4, 6}, {0, 3, 4, 6}, {0, 2, 3, 4, 6}, {0, 4, 6}, {0, 1, 2, 4}, {0, 2, 4, 5, 6}, {0, 3, 6}, {0, 2, 4},
};

struct Note {
    int eighth;  // within the song
    int length;  // eighths
    int step;    // scale step of the melody
};

// A motif of two bars: rhythms and steps of contour.
struct Motif {
    std::array<int, 2> rhythm;
    std::vector<int> moves;
};

Motif MakeMotif(Noise& rng) {
    Motif m;
    m.rhythm = {rng.Below(static_cast<int>(kRhythms.size())), rng.Below(static_cast<int>(kRhythms.size()))};
    for (int i = 0; i < 12; ++i) {
        int r = rng.Below(10);
        m.moves.push_back(r < 3 ? 1 : r < 6 ? -1 : r < 8 ? 2 : r < 9 ? -2 : 0);
    }
    return m;
}

// Eight bars as A A' B A'': the motif, the motif over the next chords, a
// second motif, and the first again ending long on the tonic.
std::vector<Note> Melody(const Song& s) {
    Noise rng(s.seed);
    Motif a = MakeMotif(rng), b = MakeMotif(rng);
    std::vector<Note> notes;
    int step = 9;  // the third above the octave: a singing middle
    const Motif* plan[4] = {&a, &a, &b, &a};
    for (int phrase = 0; phrase < 4; ++phrase) {
        const Motif& m = *plan[phrase];
        size_t move = 0;
        int start = phrase == 3 ? 9 : step;
        step = start;
        for (int half = 0; half < 2; ++half) {
            int bar = phrase * 2 + half;
            const auto& onsets = kRhythms[static_cast<size_t>(m.rhythm[static_cast<size_t>(half)])];
            for (size_t i = 0; i < onsets.size(); ++i) {
                int on = onsets[i];
                int next = i + 1 < onsets.size() ? onsets[i + 1] : 8;
                if (i > 0 || bar > 0) step += m.moves[move++ % m.moves.size()];
                step = std::clamp(step, 5, 14);
                // Strong beats sit on a tone of the bar's chord.
                if (on % 4 == 0 && !InChord(step, s.chords[static_cast<size_t>(bar)]))
                    step += InChord(step + 1, s.chords[static_cast<size_t>(bar)]) ? 1 : -1;
                bool last = phrase == 3 && half == 1 && i + 1 == onsets.size();
                if (last) {
                    // The cadence: home, held to the end of the bar.
                    step = step > 10 ? 14 : 7;
                }
                notes.push_back({bar * 8 + on, next - on, step});
            }
        }
    }
    return notes;
}

void PlayLead(Target t, const Song& s, double at, double seconds, int midi, Noise& noise) {
    double hz = NoteHz(midi);
    switch (s.lead) {
        case Lead::Pluck: Pluck(t, at, seconds + 0.6, hz, 0.5f, 0.996, noise); break;
        case Lead::Bell: Bell(t, at, std::max(0.8, seconds * 1.5), hz, 0.42f); break;
        case Lead::Organ: Tone(t, at, seconds * 0.9, hz, hz, 0.22f, Wave::Organ, {0.02, 0.15, 0.7, 0.15}, 5, 12); break;
        case Lead::Soft:
            Tone(t, at, seconds * 0.85, hz, hz, 0.2f, Wave::SoftSquare, {0.01, 0.12, 0.5, 0.12}, 5.5, 10);
            break;
    }
}

Buffer Render(const Song& s) {
    const double beat = 60.0 / s.bpm, eighth = beat / 2, bar = 4 * beat;
    Buffer b(static_cast<size_t>(std::llround(8 * bar * kRate)), 0.f);
    Target loop{b, true};
    Noise noise(s.seed * 7919u + 1);

    for (int i = 0; i < 8; ++i) {
        const double t0 = i * bar;
        const int degree = s.chords[static_cast<size_t>(i)];
        // Pad: the chord's three tones, swelling over the bar.
        for (int k : {0, 2, 4}) {
            int midi = StepNote(s, degree + k) - 12;
            Tone(loop, t0, bar * 0.92, NoteHz(midi), NoteHz(midi), 0.055f, Wave::Saw, {0.35, 0.5, 0.8, 0.6});
        }
        // Bass: the root on one, the fifth or the root again on three.
        int bassRoot = StepNote(s, degree) - 24;
        Pluck(loop, t0, beat * 1.9, NoteHz(bassRoot), 0.55f, 0.994, noise);
        Pluck(loop, t0 + 2 * beat, beat * 1.9, NoteHz(i % 2 ? bassRoot + 7 : bassRoot), 0.45f, 0.994, noise);
        // Arpeggio: the chord up and down in eighths, quietly.
        const int arp[8] = {0, 2, 4, 7, 4, 2, 4, 2};
        for (int e = 0; e < 8; ++e) {
            int midi = StepNote(s, degree + arp[e]);
            Pluck(loop, t0 + e * eighth, eighth * 2, NoteHz(midi), 0.14f, 0.99, noise);
        }
        // Drums.
        for (int e = 0; e < 8; ++e) {
            double at = t0 + e * eighth;
            if (s.kick && e % 4 == 0) Kick(loop, at, 0.5f);
            if (s.hats > 0) Hat(loop, at, s.hats * (e % 2 ? 0.6f : 1.f), noise);
        }
    }
    for (const Note& n : Melody(s)) PlayLead(loop, s, n.eighth * eighth, n.length * eighth, StepNote(s, n.step), noise);

    LowPass(b, 6000, true);
    Echo(b, eighth * 3, 0.3f, 0.22f, true);
    // No offset: a loop's mean can go without touching the seam.
    double mean = 0;
    for (float v : b) mean += v;
    mean /= static_cast<double>(b.size());
    for (float& v : b) v -= static_cast<float>(mean);
    return b;
}

}  // namespace

int MusicCount() { return static_cast<int>(std::size(kSongs)); }

Buffer Music(int number) {
    if (number < 1 || number > MusicCount()) return {};
    return Render(kSongs[number - 1]);
}

}  // namespace sounds
