#include "game/music/WorldMusic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace music {

using namespace engine::synth;

namespace {

enum class Lead { Pluck, Bell, Organ, Soft };

struct Song {
    int root;                  // MIDI note of the tonic
    std::array<int, 7> scale;  // semitones of the mode
    double bpm;
    std::array<int, 8> chords;  // scale degree of each bar's chord in the A sections
    Lead lead, lead2;           // the A sections' lead and the B sections'
    bool kick;                  // a soft kick on one and three
    int hats;                   // the hats' level in percent (0: none)
    std::uint32_t seed;         // the melodies'
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};

constexpr Song kSongs[] = {
    {60, kMajor, 84, {0, 5, 3, 4, 0, 5, 1, 4}, Lead::Bell, Lead::Pluck, false, 0, 3},
    {67, kMajor, 100, {0, 4, 5, 3, 0, 4, 3, 4}, Lead::Pluck, Lead::Bell, false, 5, 7},
    {62, kDorian, 96, {0, 3, 0, 6, 0, 3, 4, 6}, Lead::Organ, Lead::Pluck, true, 5, 21},
    {57, kMinor, 104, {0, 5, 2, 6, 0, 5, 3, 4}, Lead::Pluck, Lead::Soft, true, 6, 5},
    {65, kLydian, 90, {0, 1, 0, 4, 0, 1, 5, 4}, Lead::Bell, Lead::Organ, false, 4, 13},
    {64, kMixolydian, 112, {0, 6, 3, 0, 0, 6, 3, 4}, Lead::Soft, Lead::Bell, true, 6, 17},
    {62, kMajor, 120, {0, 3, 4, 0, 5, 3, 1, 4}, Lead::Bell, Lead::Pluck, true, 6, 29},
};

// The B sections' chords: a contrast that still ends on the dominant.
constexpr std::array<int, 8> kBridges[] = {
    {5, 3, 0, 4, 5, 3, 1, 4},
    {3, 4, 5, 0, 3, 4, 1, 4},
    {5, 1, 3, 4, 5, 1, 3, 4},
};

// Onsets of a bar of the melody in eighths (0..7).
constexpr int kNoOnset = -1;
constexpr std::array<std::array<int, 5>, 8> kRhythms = {{
    {0, 2, 4, 6, kNoOnset},
    {0, 3, 4, 6, kNoOnset},
    {0, 2, 3, 4, 6},
    {0, 4, 6, kNoOnset, kNoOnset},
    {0, 1, 2, 4, kNoOnset},
    {0, 2, 4, 5, 6},
    {0, 3, 6, kNoOnset, kNoOnset},
    {0, 2, 4, kNoOnset, kNoOnset},
}};

// The arpeggio's steps above the chord's root, one an eighth.
constexpr std::array<std::array<int, 8>, 3> kArps = {{
    {0, 2, 4, 7, 4, 2, 4, 2},
    {0, 4, 2, 4, 7, 4, 2, 4},
    {0, 2, 4, 2, 7, 4, 9, 4},
}};

enum class Kind { A, B, C };

// What a phrase of eight bars plays.
struct Section {
    const char* name;
    Kind kind;
    int variant;  // 0: as first heard; higher: varied further
};

// Phrase plans by length; the last phrase always ends on the dominant and
// a pickup into the first note, so the loop runs on.
constexpr Section kPlan4[] = {{"A", Kind::A, 0}, {"B", Kind::B, 0}, {"A'", Kind::A, 1}, {"C", Kind::C, 0}};
constexpr Section kPlan5[] = {
    {"A", Kind::A, 0}, {"A'", Kind::A, 1}, {"B", Kind::B, 0}, {"C", Kind::C, 0}, {"A''", Kind::A, 2}};
constexpr Section kPlan6[] = {{"A", Kind::A, 0},   {"A'", Kind::A, 1}, {"B", Kind::B, 0},
                              {"A''", Kind::A, 2}, {"C", Kind::C, 0},  {"B'", Kind::B, 1}};

constexpr double kMinimumSeconds = 90;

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

// A motif of two bars: rhythms and steps of contour.
struct Motif {
    std::array<int, 2> rhythm{};
    std::array<int, 12> moves{};
};

int DrawMove(Noise& rng) {
    int r = rng.Below(10);
    return r < 3 ? 1 : r < 6 ? -1 : r < 8 ? 2 : r < 9 ? -2 : 0;
}

Motif MakeMotif(Noise& rng) {
    Motif m;
    m.rhythm = {rng.Below(static_cast<int>(kRhythms.size())), rng.Below(static_cast<int>(kRhythms.size()))};
    for (int& mv : m.moves) mv = DrawMove(rng);
    return m;
}

// The same motif with some of its moves and one of its rhythms redrawn.
Motif Vary(Motif m, Noise& rng, int amount) {
    for (int k = 0; k < amount; ++k) m.moves[static_cast<size_t>(rng.Below(12))] = DrawMove(rng);
    m.rhythm[static_cast<size_t>(rng.Below(2))] = rng.Below(static_cast<int>(kRhythms.size()));
    return m;
}

class Composer {
public:
    explicit Composer(const Song& s) : s_(s), rng_(s.seed) {}

    Score Make() {
        const double bar = 240.0 / s_.bpm;
        int phrases = 4;
        while (phrases * 8 * bar < kMinimumSeconds) ++phrases;
        phrases = std::min(phrases, 6);
        std::vector<Section> plan;
        if (phrases == 4) plan.assign(std::begin(kPlan4), std::end(kPlan4));
        if (phrases == 5) plan.assign(std::begin(kPlan5), std::end(kPlan5));
        if (phrases == 6) plan.assign(std::begin(kPlan6), std::end(kPlan6));

        // The motifs every section draws from, drawn first so a section's
        // variation does not change the others.
        a_ = MakeMotif(rng_);
        b_ = MakeMotif(rng_);
        c_ = MakeMotif(rng_);
        d_ = MakeMotif(rng_);
        bridge_ = kBridges[static_cast<size_t>(rng_.Below(static_cast<int>(std::size(kBridges))))];

        score_.bars = phrases * 8;
        score_.phrases = phrases;
        score_.bpm = s_.bpm;
        for (int p = 0; p < phrases; ++p) {
            score_.sections.push_back(plan[static_cast<size_t>(p)].name);
            Phrase(p, plan[static_cast<size_t>(p)], p + 1 == phrases);
        }
        std::stable_sort(score_.notes.begin(), score_.notes.end(),
                         [](const ScoreNote& x, const ScoreNote& y) { return x.at < y.at; });
        return score_;
    }

private:
    void Add(int at, int length, int midi, ScoreNote::Voice v, int level) {
        score_.notes.push_back({at, length, midi, v, level});
    }

    void Phrase(int p, const Section& sec, bool last) {
        const int first = p * 8 * 16;  // sixteenths
        std::array<int, 8> chords = sec.kind == Kind::B ? bridge_ : s_.chords;
        // The C section is in the key a fourth up, back home for its last bar.
        std::array<int, 8> transpose{};
        if (sec.kind == Kind::C) transpose = {5, 5, 5, 5, 5, 5, 5, 0};
        if (last) chords[7] = 4;

        for (int i = 0; i < 8; ++i) {
            const int t0 = first + i * 16;
            const int deg = chords[static_cast<size_t>(i)];
            const int up = transpose[static_cast<size_t>(i)];
            const bool fill = i == 7;
            // Pad: the chord's three tones over the bar.
            for (int k : {0, 2, 4})
                Add(t0, 15, StepNote(s_, deg + k) - 12 + up, ScoreNote::Pad, sec.kind == Kind::C ? 120 : 100);
            Bass(t0, deg, up, sec, i);
            Arp(t0, deg, up, sec, i);
            Drums(t0, sec, fill);
        }
        Melody(first, chords, transpose, sec, last);
    }

    void Bass(int t0, int deg, int up, const Section& sec, int i) {
        int root = StepNote(s_, deg) - 24 + up;
        switch (sec.kind) {
            case Kind::A:
                Add(t0, 8, root, ScoreNote::Bass, 100);
                Add(t0 + 8, 8, sec.variant == 1 ? root + 12 : (i % 2 ? root + 7 : root), ScoreNote::Bass, 82);
                if (sec.variant == 2) Add(t0 + 14, 2, root + 7, ScoreNote::Bass, 60);
                break;
            case Kind::B: {
                // Walking in quarters: root, third, fifth, a step towards the next.
                const int walk[4] = {0, 2, 4, sec.variant ? 5 : 3};
                for (int q = 0; q < 4; ++q)
                    Add(t0 + q * 4, 4, StepNote(s_, deg + walk[q]) - 24 + up, ScoreNote::Bass, q ? 75 : 100);
                break;
            }
            case Kind::C: Add(t0, 16, root, ScoreNote::Bass, 90); break;
        }
    }

    void Arp(int t0, int deg, int up, const Section& sec, int i) {
        if (sec.kind == Kind::C) {
            // Sparse: the chord's tones on the beats, a bar in two.
            if (i % 2 == 0)
                for (int q = 0; q < 4; ++q)
                    Add(t0 + q * 4, 4, StepNote(s_, deg + kArps[0][static_cast<size_t>(q * 2)]) + up, ScoreNote::Arp,
                        80);
            return;
        }
        const auto& arp = kArps[static_cast<size_t>(sec.kind == Kind::B ? 2 : sec.variant % 2)];
        for (int e = 0; e < 8; ++e)
            Add(t0 + e * 2, 4, StepNote(s_, deg + arp[static_cast<size_t>(e)]) + up, ScoreNote::Arp,
                sec.variant == 2 && e % 2 ? 70 : 100);
    }

    void Drums(int t0, const Section& sec, bool fill) {
        const bool kick = sec.kind != Kind::C && (s_.kick || (sec.kind == Kind::A && sec.variant == 2));
        const int hats = sec.kind == Kind::C ? 0 : (s_.hats ? s_.hats : (sec.kind == Kind::B ? 4 : 0));
        for (int e = 0; e < 8; ++e) {
            if (kick && e % 4 == 0) Add(t0 + e * 2, 4, 0, ScoreNote::Kick, 100);
            if (hats > 0) Add(t0 + e * 2, 1, 0, ScoreNote::Hat, hats * (e % 2 ? 60 : 100));
        }
        // The bar before a new section: sixteenths on the last beat.
        if (fill && hats > 0)
            for (int k = 1; k < 4; k += 2) Add(t0 + 12 + k, 1, 0, ScoreNote::Hat, hats * 70);
        if (fill && kick) Add(t0 + 14, 2, 0, ScoreNote::Kick, 70);
    }

    // The loop's last bar: the dominant's tones stepping into the loop's
    // first note (step 9), from above after a tune around `home` = 9, from
    // below after one around 7.
    void Pickup(int at, int home, ScoreNote::Voice voice) {
        const int pickup[3][2] = {{0, home + 2}, {4, home + 3}, {6, home + 1}};
        for (int k = 0; k < 3; ++k) {
            int len = k + 1 < 3 ? pickup[k + 1][0] - pickup[k][0] : 8 - pickup[k][0];
            Add(at + pickup[k][0] * 2, len * 2, StepNote(s_, pickup[k][1]), voice, 100);
        }
    }

    // Eight bars of lead: A sections play a a b a (each a two-bar motif),
    // varied further each time; B sections c d c d' a step lower on the
    // other lead; C a slow line on the chords' tones.
    void Melody(int first, const std::array<int, 8>& chords, const std::array<int, 8>& transpose, const Section& sec,
                bool last) {
        if (sec.kind == Kind::C) {
            for (int i = 0; i < 8; ++i) {
                if (last && i == 7) {
                    Pickup(first + i * 16, 9, ScoreNote::Lead2);
                    break;
                }
                int deg = chords[static_cast<size_t>(i)];
                int step = deg + 7 + 2 * rng_.Below(3);
                if (step > 13) step -= 7;
                int midi = StepNote(s_, step) + transpose[static_cast<size_t>(i)];
                Add(first + i * 16, 8, midi, ScoreNote::Lead2, 90);
                if (rng_.Below(2))
                    Add(first + i * 16 + 8, 8, StepNote(s_, step + 2) + transpose[static_cast<size_t>(i)],
                        ScoreNote::Lead2, 70);
            }
            return;
        }
        std::array<Motif, 4> plan;
        if (sec.kind == Kind::A) {
            Motif a = sec.variant ? Vary(a_, rng_, 2 + sec.variant) : a_;
            Motif a2 = sec.variant ? Vary(a, rng_, 2) : a_;
            plan = {a, a2, sec.variant == 2 ? Vary(b_, rng_, 3) : b_, a};
        } else {
            Motif d2 = Vary(d_, rng_, sec.variant ? 5 : 3);
            plan = {c_, d_, sec.variant ? Vary(c_, rng_, 4) : c_, d2};
        }
        const ScoreNote::Voice voice = sec.kind == Kind::B ? ScoreNote::Lead2 : ScoreNote::Lead;
        const int home = sec.kind == Kind::B ? 7 : 9;
        const int low = sec.kind == Kind::B ? 3 : 5, high = sec.kind == Kind::B ? 11 : 14;
        const bool counter = sec.kind == Kind::A && sec.variant == 2;
        int step = home;
        for (int phrase = 0; phrase < 4; ++phrase) {
            const Motif& m = plan[static_cast<size_t>(phrase)];
            size_t move = 0;
            if (phrase == 0 || phrase == 3) step = home;
            for (int half = 0; half < 2; ++half) {
                const int bar = phrase * 2 + half;
                const int deg = chords[static_cast<size_t>(bar)];
                const auto& onsets = kRhythms[static_cast<size_t>(m.rhythm[static_cast<size_t>(half)])];
                int count = 0;
                while (count < 5 && onsets[static_cast<size_t>(count)] != kNoOnset) ++count;
                if (last && bar == 7) {
                    Pickup(first + bar * 16, home, voice);
                    continue;
                }
                for (int i = 0; i < count; ++i) {
                    int on = onsets[static_cast<size_t>(i)];
                    int next = i + 1 < count ? onsets[static_cast<size_t>(i + 1)] : 8;
                    if (i > 0 || bar > 0) step += m.moves[move++ % m.moves.size()];
                    step = std::clamp(step, low, high);
                    // Strong beats sit on a tone of the bar's chord.
                    if (on % 4 == 0 && !InChord(step, deg)) step += InChord(step + 1, deg) ? 1 : -1;
                    bool cadence = !last && phrase == 3 && half == 1 && i + 1 == count;
                    if (cadence) step = step > home + 1 ? home + 5 : home - 2;
                    const int at = first + bar * 16 + on * 2, len = (next - on) * 2;
                    Add(at, len, StepNote(s_, step), voice, on % 4 == 0 ? 100 : 85);
                    // The third below, on the strong notes.
                    if (counter && on % 4 == 0) Add(at, len, StepNote(s_, step - 2), ScoreNote::Counter, 100);
                }
            }
        }
    }

    const Song& s_;
    Noise rng_;
    Motif a_, b_, c_, d_;
    std::array<int, 8> bridge_{};
    Score score_;
};

void PlayLead(Target t, Lead lead, double at, double seconds, int midi, float level, Noise& noise) {
    double hz = NoteHz(midi);
    switch (lead) {
        case Lead::Pluck: Pluck(t, at, seconds + 0.6, hz, 0.5f * level, 0.996, noise); break;
        case Lead::Bell: Bell(t, at, std::max(0.8, seconds * 1.5), hz, 0.42f * level); break;
        case Lead::Organ:
            Tone(t, at, seconds * 0.9, hz, hz, 0.22f * level, Wave::Organ, {0.02, 0.15, 0.7, 0.15}, 5, 12);
            break;
        case Lead::Soft:
            Tone(t, at, seconds * 0.85, hz, hz, 0.2f * level, Wave::SoftSquare, {0.01, 0.12, 0.5, 0.12}, 5.5, 10);
            break;
    }
}

}  // namespace

int TrackCount() { return static_cast<int>(std::size(kSongs)); }

std::string TrackName(int number) { return "Cenario/Musicas/Musica" + std::to_string(number); }

Score MakeScore(int number) {
    if (number < 1 || number > TrackCount()) return {};
    return Composer(kSongs[number - 1]).Make();
}

Buffer Render(int number, const std::atomic<bool>* cancel) {
    if (number < 1 || number > TrackCount()) return {};
    const Song& s = kSongs[number - 1];
    const Score score = MakeScore(number);
    const double sixteenth = 15.0 / s.bpm;
    Buffer b(static_cast<size_t>(std::llround(score.bars * 16 * sixteenth * kRate)), 0.f);
    Target loop{b, true};
    Noise noise(s.seed * 7919u + 1);
    size_t done = 0;
    for (const ScoreNote& n : score.notes) {
        if (cancel && (++done % 64) == 0 && cancel->load(std::memory_order_relaxed)) return {};
        const double at = n.at * sixteenth, len = n.length * sixteenth;
        const float level = static_cast<float>(n.level) / 100.f;
        const double hz = NoteHz(n.midi);
        switch (n.voice) {
            case ScoreNote::Pad:
                Tone(loop, at, len * 0.92, hz, hz, 0.055f * level, Wave::Saw, {0.35, 0.5, 0.8, 0.6});
                break;
            case ScoreNote::Bass: Pluck(loop, at, len * 0.95, hz, 0.55f * level, 0.994, noise); break;
            case ScoreNote::Arp: Pluck(loop, at, len, hz, 0.14f * level, 0.99, noise); break;
            case ScoreNote::Lead: PlayLead(loop, s.lead, at, len, n.midi, level, noise); break;
            case ScoreNote::Lead2: PlayLead(loop, s.lead2, at, len, n.midi, level, noise); break;
            case ScoreNote::Counter: PlayLead(loop, s.lead, at, len, n.midi, 0.45f * level, noise); break;
            case ScoreNote::Kick: Kick(loop, at, 0.5f * level); break;
            case ScoreNote::Hat: Hat(loop, at, static_cast<float>(level / 100.0), noise); break;
        }
    }
    if (cancel && cancel->load()) return {};
    LowPass(b, 6000, true);
    Echo(b, sixteenth * 6, 0.3f, 0.22f, true);
    // No offset: a loop's mean can go without touching the seam.
    double mean = 0;
    for (float v : b) mean += v;
    mean /= static_cast<double>(b.size());
    for (float& v : b) v -= static_cast<float>(mean);
    NormalizeRms(b, kRms, 0.98);
    return b;
}

}  // namespace music
