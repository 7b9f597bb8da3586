#pragma once
// Instruments for making sound in code: oscillators, envelopes, plucked
// strings, drums and filters over mono float buffers at one sample rate,
// loudness measures, and the 16-bit forms (samples, a WAV file). A buffer may
// be circular (a music loop): notes that run past its end go on at its
// start, so the loop has no seam. Every random draw is integer arithmetic of
// our own, so a build with another standard library draws the same.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

double NoteHz(double midi);

// Deterministic noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x1234567u) : s_(seed ? seed : 1) {}
    float Next();
    // A whole number in [0, n) (n > 0), from integers only.
    int Below(int n);

private:
    std::uint32_t s_;
};

enum class Wave { Sine, Triangle, Square, SoftSquare, Saw, Organ };
float Osc(Wave w, double phase);

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    // Level at time t of a note held for `held` seconds (release after it).
    double At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// Where a sound goes: a plain buffer grows to hold it; a circular one wraps.
struct Target {
    Buffer& b;
    bool circular = false;
    void Add(std::int64_t sample, float v);
};

// A tone from hzFrom to hzTo (exponential glide) held for `held` seconds.
void Tone(Target t, double start, double held, double hzFrom, double hzTo, float gain, Wave w, const Envelope& env,
          double vibratoHz = 0, double vibratoCents = 0);
// The old shape kept for short effects: attack, exponential fall, release tail.
void Blip(Target t, double start, double length, double hzFrom, double hzTo, float gain, Wave w, double attack = 0.005,
          double release = 0.08);
// A plucked string (Karplus-Strong): bright at first, mellowing as it rings;
// sustain (just below 1) is what each round of the string keeps.
void Pluck(Target t, double start, double seconds, double hz, float gain, double sustain, Noise& noise);
// A bell: a few inharmonic partials that die away.
void Bell(Target t, double start, double seconds, double hz, float gain);
// Noise through a one-pole low-pass (0..1, higher is brighter), falling off.
void NoiseBurst(Target t, double start, double length, float gain, double lowpass, Noise& noise, double curve = 3);
// Drums.
void Kick(Target t, double start, float gain);
void Hat(Target t, double start, float gain, Noise& noise, double length = 0.04);

// Filters and mixing. The circular forms treat the buffer as a loop.
void LowPass(Buffer& b, double cutoffHz, bool circular);
void Echo(Buffer& b, double delaySeconds, float feedback, float mix, bool circular);
void Scale(Buffer& b, float factor);

// Loudness as the ear takes it for short sounds: the largest RMS over 50 ms.
double ShortTermLoudness(const Buffer& b);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
// Scales to the short-term loudness (RMS, 0..1), but never past the peak.
void Normalize(Buffer& b, double loudness, double peak = 0.95);
// Scales to the RMS of the whole buffer (for music), never past the peak.
void NormalizeRms(Buffer& b, double rms, double peak = 0.9);

// The buffer as 16-bit samples (clamped to [-1, 1]).
std::vector<std::int16_t> ToPcm16(const Buffer& b);
bool WriteWav(const std::filesystem::path& file, const Buffer& b);

}  // namespace engine::synth
