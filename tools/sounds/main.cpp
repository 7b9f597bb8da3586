// quadrelle-sounds: makes the game's sound effects and music loops as WAV
// files (mono, 16-bit, 22050 Hz). Everything is synthesised here, so the
// sounds are ours and the output is the same on every run.
//
//   quadrelle-sounds [--out DIR]     (default: the source tree's resources/)
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A little deterministic noise for percussive attacks.
struct Noise {
    std::uint32_t s = 0x1234567u;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 4294967295.f * 2.f - 1.f;
    }
};

enum class Wave { Sine, Triangle, Square, SoftSquare };

float Osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * p));
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
        case Wave::SoftSquare: {
            double s = std::sin(2 * kPi * p);
            return static_cast<float>(std::tanh(3 * s) * 0.6);
        }
    }
    return 0;
}

// Adds a tone with an attack/decay envelope and an optional pitch glide.
void Tone(Buffer& b, double start, double length, double hzFrom, double hzTo, float gain, Wave w,
          double attack = 0.005, double release = 0.08) {
    auto first = static_cast<size_t>(start * kRate);
    auto count = static_cast<size_t>(length * kRate);
    if (b.size() < first + count) b.resize(first + count, 0.f);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / length;
        double hz = hzFrom * std::pow(hzTo / hzFrom, k);
        phase += hz / kRate;
        double env = 1;
        if (t < attack) env = t / attack;
        double tail = length - t;
        if (tail < release) env *= std::max(0.0, tail / release);
        env *= std::exp(-2.5 * k);
        b[first + i] += static_cast<float>(env) * gain * Osc(w, phase);
    }
}

void NoiseBurst(Buffer& b, double start, double length, float gain, double lowpass) {
    auto first = static_cast<size_t>(start * kRate);
    auto count = static_cast<size_t>(length * kRate);
    if (b.size() < first + count) b.resize(first + count, 0.f);
    Noise n;
    float y = 0;
    for (size_t i = 0; i < count; ++i) {
        double k = static_cast<double>(i) / static_cast<double>(count);
        y += static_cast<float>(lowpass) * (n.Next() - y);
        b[first + i] += y * gain * static_cast<float>(std::pow(1 - k, 3));
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m > 0)
        for (float& s : b) s *= peak / m;
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t data = static_cast<std::uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (float s : b) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        u16(static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

// --- the effects, by the index the sound-effect player uses ---------------------

Buffer Click() {  // 0 and 9: a soft UI tick
    Buffer b;
    Tone(b, 0, 0.05, 1800, 1400, 0.5f, Wave::Sine, 0.001, 0.03);
    return b;
}
Buffer Turn() {  // 1: a piece turns
    Buffer b;
    Tone(b, 0, 0.16, 520, 780, 0.6f, Wave::Triangle, 0.004, 0.06);
    NoiseBurst(b, 0, 0.05, 0.25f, 0.2);
    return b;
}
Buffer Pick() {  // 2: a dragged piece lifts
    Buffer b;
    Tone(b, 0, 0.09, 330, 495, 0.6f, Wave::Sine, 0.003, 0.04);
    return b;
}
Buffer Place() {  // 3: a dragged piece lands
    Buffer b;
    Tone(b, 0, 0.12, 300, 180, 0.7f, Wave::Sine, 0.002, 0.05);
    NoiseBurst(b, 0, 0.04, 0.35f, 0.35);
    return b;
}
Buffer Swish() {  // 4: a flicked piece slides
    Buffer b;
    NoiseBurst(b, 0, 0.22, 0.6f, 0.08);
    Tone(b, 0, 0.22, 900, 400, 0.15f, Wave::Sine, 0.01, 0.08);
    return b;
}
Buffer Hop() {  // 5: a stepped piece jumps
    Buffer b;
    Tone(b, 0, 0.07, 440, 660, 0.5f, Wave::Triangle, 0.002, 0.03);
    Tone(b, 0.06, 0.08, 660, 880, 0.5f, Wave::Triangle, 0.002, 0.04);
    return b;
}
Buffer Win(int stars) {  // 6, 7, 8: a win with one to three stars
    Buffer b;
    const int chord[] = {72, 76, 79, 84, 88};
    int notes = 2 + stars;
    for (int i = 0; i < notes; ++i)
        Tone(b, i * 0.09, 0.45, NoteHz(chord[i]), NoteHz(chord[i]), 0.45f, Wave::SoftSquare, 0.005, 0.2);
    if (stars == 3) Tone(b, notes * 0.09, 0.7, NoteHz(96), NoteHz(96), 0.25f, Wave::Sine, 0.01, 0.4);
    return b;
}
Buffer Lose() {  // 10: out of moves
    Buffer b;
    const int fall[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
        Tone(b, i * 0.16, 0.3, NoteHz(fall[i]), NoteHz(fall[i]) * 0.98, 0.45f, Wave::Triangle, 0.01, 0.15);
    return b;
}

Buffer Locked() {  // the level select: a locked level is tapped (a dull double knock)
    Buffer b;
    Tone(b, 0, 0.07, 190, 150, 0.7f, Wave::Triangle, 0.002, 0.05);
    Tone(b, 0.09, 0.08, 170, 130, 0.6f, Wave::Triangle, 0.002, 0.06);
    NoiseBurst(b, 0, 0.03, 0.2f, 0.4);
    return b;
}
Buffer WorldOpen() {  // the level select: a new world opens (a rising fanfare)
    Buffer b;
    const int rise[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i)
        Tone(b, i * 0.11, 0.5, NoteHz(rise[i]), NoteHz(rise[i]), 0.4f, Wave::SoftSquare, 0.005, 0.25);
    Tone(b, 0.55, 0.9, NoteHz(88), NoteHz(88), 0.3f, Wave::Sine, 0.01, 0.5);
    return b;
}

Buffer Blip() {  // the Sandbox scene's tap
    Buffer b;
    Tone(b, 0, 0.14, 880, 1540, 0.55f, Wave::Sine, 0.004, 0.06);
    return b;
}

// --- music: a gentle loop per world ----------------------------------------------

Buffer Music(int root, double bpm, const std::vector<int>& progression) {
    Buffer b;
    double beat = 60.0 / bpm;
    int bars = static_cast<int>(progression.size());
    b.resize(static_cast<size_t>(bars * 4 * beat * kRate), 0.f);
    const int arp[] = {0, 7, 12, 16, 12, 7, 4, 7};
    for (int bar = 0; bar < bars; ++bar) {
        int chordRoot = root + progression[static_cast<size_t>(bar)];
        double t0 = bar * 4 * beat;
        // Bass on beats one and three.
        Tone(b, t0, 2 * beat * 0.95, NoteHz(chordRoot - 12), NoteHz(chordRoot - 12), 0.35f, Wave::Triangle, 0.01, 0.2);
        Tone(b, t0 + 2 * beat, 2 * beat * 0.95, NoteHz(chordRoot - 5), NoteHz(chordRoot - 5), 0.3f, Wave::Triangle,
             0.01, 0.2);
        // Eighth-note arpeggio.
        for (int i = 0; i < 8; ++i) {
            int n = chordRoot + 12 + arp[i];
            Tone(b, t0 + i * beat / 2, beat / 2 * 0.9, NoteHz(n), NoteHz(n), 0.16f, Wave::Sine, 0.005, 0.08);
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes Quadrelle's sound effects and music as WAV files"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    app.add_option("--out", out, "Resources folder to write into");
    CLI11_PARSE(app, argc, argv);
    std::filesystem::path root(out);

    struct Item {
        std::string path;
        Buffer buffer;
        float peak;
    };
    std::vector<Item> items = {
        {"Audio/Sfx/sfx_0.wav", Click(), 0.5f},   {"Audio/Sfx/sfx_1.wav", Turn(), 0.7f},
        {"Audio/Sfx/sfx_2.wav", Pick(), 0.6f},    {"Audio/Sfx/sfx_3.wav", Place(), 0.7f},
        {"Audio/Sfx/sfx_4.wav", Swish(), 0.6f},   {"Audio/Sfx/sfx_5.wav", Hop(), 0.6f},
        {"Audio/Sfx/sfx_6.wav", Win(1), 0.7f},    {"Audio/Sfx/sfx_7.wav", Win(2), 0.7f},
        {"Audio/Sfx/sfx_8.wav", Win(3), 0.7f},    {"Audio/Sfx/sfx_9.wav", Click(), 0.5f},
        {"Audio/Sfx/sfx_10.wav", Lose(), 0.7f},   {"Audio/Sandbox/Blip.wav", Blip(), 0.55f},
        {"Audio/Select/Locked.wav", Locked(), 0.6f}, {"Audio/Select/WorldOpen.wav", WorldOpen(), 0.65f},
        // Menu and level select, then one loop per world (world W uses number W + 1).
        {"Cenario/Musicas/Musica1.wav", Music(60, 92, {0, 5, 9, 7}), 0.45f},
        {"Cenario/Musicas/Musica2.wav", Music(62, 100, {0, 7, 9, 5}), 0.45f},
        {"Cenario/Musicas/Musica3.wav", Music(57, 96, {0, 3, 8, 7}), 0.45f},
    };
    for (auto& item : items) {
        Normalize(item.buffer, item.peak);
        if (!WriteWav(root / item.path, item.buffer)) {
            std::fprintf(stderr, "quadrelle-sounds: cannot write %s\n", (root / item.path).c_str());
            return 1;
        }
        std::printf("%s\n", item.path.c_str());
    }
    return 0;
}
