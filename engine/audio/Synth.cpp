/*
 * Synthesises sounds by adding samples into float buffers, then shapes, levels and stores them.
 * The generators (Tone, Blip, Pluck, Bell, NoiseBurst, Kick, Hat) take times in seconds, turn them
 * into samples at kRate and mix through Target::Add, so sounds may overlap. LowPass, Echo and the
 * normalising functions then work on a whole buffer, and ToPcm16 clips and rounds last. A Noise
 * passed to several generators carries its state from one to the next, so the order of those calls
 * shapes the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::synth {

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880. Fractions give pitches in
// between.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// An xorshift step, so the same starting state repeats the same noise. A state of zero would stay
// zero, giving a constant -1.
float Noise::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 4294967295.f * 2.f - 1.f;
}

// Scales the state to 0..n-1 by a multiply and shift: a state of 2^31 with n = 6 gives 3. With n
// of 1 or less the noise does not advance.
int Noise::Below(int n) {
    if (n <= 1) return 0;
    Next();
    return static_cast<int>((static_cast<std::uint64_t>(s_) * static_cast<std::uint64_t>(n)) >> 32);
}

// The phase counts cycles, not radians, and only its fraction matters; floor also brings a
// negative phase into range, -0.25 becoming 0.75.
float Osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * p));
        // Rises from -1 at 0 to 1 at half a cycle, then falls back to -1.
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
        case Wave::SoftSquare: return static_cast<float>(std::tanh(3 * std::sin(2 * kPi * p)) * 0.6);
        case Wave::Saw: {
            // A few partials only: a soft, warm saw without aliasing. The
            // partials come from the first by the angle-sum rule, one sine
            // and one cosine a sample instead of six sines.
            const double s1 = std::sin(2 * kPi * p), c1 = std::cos(2 * kPi * p);
            double sk = s1, ck = c1, sum = s1;
            for (int k = 2; k <= 6; ++k) {
                const double sn = sk * c1 + ck * s1, cn = ck * c1 - sk * s1;
                sk = sn;
                ck = cn;
                sum += sk / k;
            }
            return static_cast<float>(sum * 0.55);
        }
        case Wave::Organ: {
            const double s1 = std::sin(2 * kPi * p), c1 = std::cos(2 * kPi * p);
            // The second and third partials follow from the double and triple angle formulas, so
            // no further sine is taken.
            const double s2 = 2 * s1 * c1, s3 = s1 * (3 - 4 * s1 * s1);
            return static_cast<float>(0.6 * s1 + 0.25 * s2 + 0.12 * s3);
        }
    }
    return 0;
}

// The release falls from the level reached when the note is let go, so a note released during its
// attack does not jump. With attack 0.1, held 0.05 and release 0.2, the level is 0.5 at release
// and 0.25 at t = 0.15. An attack, decay or release of zero never reaches its division, because
// the comparison before it already fails or returns.
double Envelope::At(double t, double held) const {
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t <= held) return level(t);
    double r = t - held;
    return r >= release ? 0 : level(held) * (1 - r / release);
}

void Target::Add(std::int64_t sample, float v) {
    if (circular) {
        auto n = static_cast<std::int64_t>(b.size());
        if (n == 0) return;
        // The % operator keeps the sign of a negative sample, hence the second round: with n =
        // 100, 105 lands on 5 and -3 on 97.
        b[static_cast<size_t>(((sample % n) + n) % n)] += v;
        return;
    }
    if (sample < 0) return;
    // A buffer that is not circular grows to fit, so a note's tail lengthens it; samples before
    // its start are dropped.
    if (b.size() <= static_cast<size_t>(sample)) b.resize(static_cast<size_t>(sample) + 1, 0.f);
    b[static_cast<size_t>(sample)] += v;
}

namespace {
std::int64_t At(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kRate)); }
}  // namespace

// Plays a note held for the given time plus its release, gliding from hzFrom to hzTo. The first
// branch is a faster way to the same waves when the pitch never changes; the loop after it handles
// the rest. When the two pitches differ, both must be above zero, as their ratio is raised to a
// power.
void Tone(Target t, double start, double held, double hzFrom, double hzTo, float gain, Wave w, const Envelope& env,
          double vibratoHz, double vibratoCents) {
    const std::int64_t first = At(start);
    const auto count = At(env.Length(held));
    if (hzFrom == hzTo && vibratoHz <= 0 && (w == Wave::Sine || w == Wave::Saw || w == Wave::Organ)) {
        // A steady pitch: the first partial turns by a fixed angle a sample
        // (a rotation, renormalised now and then), so no sine is taken.
        const double step = 2 * kPi * hzFrom / kRate;
        const double cs = std::cos(step), sn = std::sin(step);
        double s1 = std::sin(step), c1 = std::cos(step);  // the phase after one sample, as below
        for (std::int64_t i = 0; i < count; ++i) {
            double v = s1;
            if (w == Wave::Saw) {
                double sk = s1, ck = c1;
                for (int k = 2; k <= 6; ++k) {
                    const double a = sk * c1 + ck * s1, b = ck * c1 - sk * s1;
                    sk = a;
                    ck = b;
                    v += sk / k;
                }
                v *= 0.55;
            } else if (w == Wave::Organ) {
                v = 0.6 * s1 + 0.25 * (2 * s1 * c1) + 0.12 * (s1 * (3 - 4 * s1 * s1));
            }
            const double s = static_cast<double>(i) / kRate;
            t.Add(first + i, static_cast<float>(env.At(s, held)) * gain * static_cast<float>(v));
            // Turns the pair by one step. Both new values need the old s1 and c1, so they are
            // computed before either is replaced.
            const double a = s1 * cs + c1 * sn, b = c1 * cs - s1 * sn;
            s1 = a;
            c1 = b;
            // Rounding slowly changes the pair's length; every 1024 samples it is brought back to
            // 1, or the loudness and the partials built from it would drift.
            if ((i & 1023) == 1023) {
                const double r = 1 / std::sqrt(s1 * s1 + c1 * c1);
                s1 *= r;
                c1 *= r;
            }
        }
        return;
    }
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double s = static_cast<double>(i) / kRate;
        // The glide ends when the note is released and stays at hzTo through the release. The
        // lower limit prevents a division by zero when held is 0.
        double k = std::min(1.0, s / std::max(held, 1e-6));
        // Glides by equal ratios, as the ear hears pitch: from 220 to 880 Hz the midpoint is 440.
        double hz = hzFrom == hzTo ? hzFrom : hzFrom * std::pow(hzTo / hzFrom, k);
        // The depth is in cents, 1200 to the octave, and grows from nothing over the first 0.3 s.
        if (vibratoHz > 0)
            hz *= std::pow(2.0, vibratoCents / 1200 * std::sin(2 * kPi * vibratoHz * s) * std::min(1.0, s / 0.3));
        // The phase is summed sample by sample; computing it as pitch times time would make the
        // wave jump whenever the pitch moves.
        phase += hz / kRate;
        t.Add(first + i, static_cast<float>(env.At(s, held)) * gain * Osc(w, phase));
    }
}

// A short sound whose glide spans its whole length. Its level rises over the attack, decays to
// about 8 percent (e^-2.5) by the end, and is also faded linearly over the release. Both pitches
// must be above zero.
void Blip(Target t, double start, double length, double hzFrom, double hzTo, float gain, Wave w, double attack,
          double release) {
    const std::int64_t first = At(start);
    const auto count = At(length);
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double s = static_cast<double>(i) / kRate;
        double k = s / length;
        phase += hzFrom * std::pow(hzTo / hzFrom, k) / kRate;
        double env = s < attack ? s / attack : 1;
        double tail = length - s;
        if (tail < release) env *= std::max(0.0, tail / release);
        env *= std::exp(-2.5 * k);
        t.Add(first + i, static_cast<float>(env) * gain * Osc(w, phase));
    }
}

// A plucked string by the Karplus-Strong method: a burst of noise goes round a delay line one
// period long and loses its high partials on each round. The line holds whole samples, so the
// pitch is rounded to fit, and it has at least 2 so that each sample has a neighbour.
void Pluck(Target t, double start, double seconds, double hz, float gain, double sustain, Noise& noise) {
    const auto period = std::max<std::int64_t>(2, At(1.0 / hz));
    std::vector<float> line(static_cast<size_t>(period));
    // A softened burst, so the attack is not harsh.
    float prev = 0;
    for (auto& v : line) {
        prev = 0.5f * prev + 0.5f * noise.Next();
        v = prev;
    }
    const std::int64_t first = At(start);
    const auto count = At(seconds);
    const auto fadeFrom = count - At(0.05);
    size_t at = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        size_t next = (at + 1) % line.size();
        float out = line[at];
        // Averaging two neighbours is what dulls the tone over time; a sustain below 1 also makes
        // it die away sooner.
        line[at] = static_cast<float>(sustain * 0.5 * (line[at] + line[next]));
        at = next;
        float fade = i > fadeFrom ? static_cast<float>(count - i) / static_cast<float>(count - fadeFrom) : 1.f;
        // A millisecond's rise, so the string starts without a tick.
        float rise = std::min(1.f, static_cast<float>(i) / (0.001f * kRate));
        t.Add(first + i, out * gain * fade * rise);
    }
}

void Bell(Target t, double start, double seconds, double hz, float gain) {
    struct Partial {
        double ratio, level, decay;
    };
    // The ratios lie slightly off whole multiples, which gives the metallic colour, and the higher
    // partials start quieter and fade faster.
    constexpr Partial partials[] = {{1, 1, 2.2}, {2.01, 0.45, 3.5}, {3.02, 0.22, 5}, {4.17, 0.12, 7}, {5.43, 0.06, 9}};
    const std::int64_t first = At(start);
    const auto count = At(seconds);
    // Each partial as a turning pair (sine, cosine) and a falling level, one
    // multiplication a sample each instead of a sine and an exponential.
    constexpr size_t kPartials = std::size(partials);
    double sn[kPartials], cs[kPartials], turnS[kPartials], turnC[kPartials], level[kPartials], fall[kPartials];
    for (size_t k = 0; k < kPartials; ++k) {
        const double step = 2 * kPi * hz * partials[k].ratio / kRate;
        sn[k] = 0;
        cs[k] = 1;
        turnS[k] = std::sin(step);
        turnC[k] = std::cos(step);
        level[k] = partials[k].level;
        // The factor per sample that brings a partial to e^(-2 * decay) over the full duration:
        // the first, with 2.2, ends near 1.2 percent whatever the length.
        fall[k] = std::exp(-partials[k].decay / seconds * 2 / kRate);
    }
    for (std::int64_t i = 0; i < count; ++i) {
        double s = static_cast<double>(i) / kRate;
        double v = 0;
        for (size_t k = 0; k < kPartials; ++k) {
            v += level[k] * sn[k];
            const double a = sn[k] * turnC[k] + cs[k] * turnS[k], b = cs[k] * turnC[k] - sn[k] * turnS[k];
            sn[k] = a;
            cs[k] = b;
            level[k] *= fall[k];
        }
        // A 4 ms rise and a 50 ms fade at the end keep both edges free of clicks.
        double attack = std::min(1.0, s / 0.004), tail = std::min(1.0, (seconds - s) / 0.05);
        t.Add(first + i, static_cast<float>(v * attack * tail * 0.55) * gain);
    }
}

void NoiseBurst(Target t, double start, double length, float gain, double lowpass, Noise& noise, double curve) {
    const std::int64_t first = At(start);
    const auto count = At(length);
    float y = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double k = static_cast<double>(i) / static_cast<double>(count);
        // A one-pole low-pass. Here lowpass is the filter's weight and not a frequency: 1 passes
        // the noise unchanged, smaller values dull it.
        y += static_cast<float>(lowpass) * (noise.Next() - y);
        double attack = std::min(1.0, static_cast<double>(i) / (0.002 * kRate));
        // A higher curve falls faster: halfway through, 2 leaves a quarter of the level.
        t.Add(first + i, y * gain * static_cast<float>(std::pow(1 - k, curve) * attack));
    }
}

void Kick(Target t, double start, float gain) {
    const std::int64_t first = At(start);
    const auto count = At(0.22);
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double s = static_cast<double>(i) / kRate;
        // The pitch drops from 138 Hz towards 48, and is near 52 after 0.1 s; that quick fall
        // makes the thump.
        phase += (48 + 90 * std::exp(-s * 30)) / kRate;
        double env = std::min(1.0, s / 0.002) * std::exp(-s * 14);
        t.Add(first + i, static_cast<float>(env * std::sin(2 * kPi * phase)) * gain);
    }
}

void Hat(Target t, double start, float gain, Noise& noise, double length) {
    const std::int64_t first = At(start);
    const auto count = At(length);
    float last = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        float n = noise.Next();
        float high = n - last;  // a crude high-pass: the hiss without the rumble
        last = n;
        double k = static_cast<double>(i) / static_cast<double>(count);
        double rise = std::min(1.0, static_cast<double>(i) / (0.0005 * kRate));
        // The fourth power keeps the hit short: halfway through only a sixteenth of the level is
        // left.
        t.Add(first + i, high * gain * static_cast<float>(std::pow(1 - k, 4) * rise));
    }
}

void LowPass(Buffer& b, double cutoffHz, bool circular) {
    if (b.empty()) return;
    // Converts the cutoff into the filter's weight per sample; it nears 1 as the cutoff rises.
    const float a = static_cast<float>(1 - std::exp(-2 * kPi * cutoffHz / kRate));
    float y = 0;
    // A loop runs once to settle the filter on its own end, then for real.
    if (circular)
        for (float v : b) y += a * (v - y);
    for (float& v : b) {
        y += a * (v - y);
        v = y;
    }
}

// Repeats the sound every delaySeconds. With a delay of 100 samples and feedback 0.5, a single
// click at 0 echoes in full at 100 and by half at 200, before mix is applied. The buffer keeps its
// length, so echoes past the end are cut unless it is circular.
void Echo(Buffer& b, double delaySeconds, float feedback, float mix, bool circular) {
    const auto d = static_cast<size_t>(At(delaySeconds));
    if (d == 0 || b.empty()) return;
    Buffer wet(b.size(), 0.f);
    const size_t n = b.size();
    // wet[i] = dry[i - d] + feedback * wet[i - d]; on a loop the taps wrap,
    // and a few rounds settle the feedback. The buffer stays dry until the
    // wet is added, so it needs no copy.
    const int rounds = circular ? 6 : 1;
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < n; ++i) {
            if (!circular && i < d) continue;
            // Adding n and reducing d first keeps the unsigned subtraction from going below zero,
            // even for a delay longer than the buffer.
            size_t j = (i + n - d % n) % n;
            wet[i] = b[j] + feedback * wet[j];
        }
    for (size_t i = 0; i < n; ++i) b[i] += mix * wet[i];
}

void Scale(Buffer& b, float factor) {
    for (float& v : b) v *= factor;
}

// The RMS of the loudest 50 ms. A running sum adds each new square and drops the one that leaves
// the window. A buffer shorter than the window is still divided by the full window, so it measures
// quieter.
double ShortTermLoudness(const Buffer& b) {
    const size_t w = static_cast<size_t>(0.05 * kRate);
    double best = 0, sum = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        if (i >= w) sum -= static_cast<double>(b[i - w]) * b[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(w));
}

double Peak(const Buffer& b) {
    double m = 0;
    for (float s : b) m = std::max(m, static_cast<double>(std::fabs(s)));
    return m;
}

// Uses the smaller of two factors, so neither target is exceeded. At loudness 0.1 and peak 0.8,
// targets of 0.2 and 0.9 allow 2 and 1.125, and 1.125 is used. A silent or empty buffer stays as
// it is, which avoids dividing by zero.
void Normalize(Buffer& b, double loudness, double peak) {
    double l = ShortTermLoudness(b), p = Peak(b);
    if (l <= 0 || p <= 0) return;
    Scale(b, static_cast<float>(std::min(loudness / l, peak / p)));
}

// Averages over the whole buffer, so silent stretches lower it, unlike in ShortTermLoudness.
double Rms(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
}

void NormalizeRms(Buffer& b, double rms, double peak) {
    double r = Rms(b), p = Peak(b);
    if (r <= 0 || p <= 0) return;
    Scale(b, static_cast<float>(std::min(rms / r, peak / p)));
}

// Clamps before scaling, because a value past full scale would not fit 16 bits; -1 becomes -32767.
std::vector<std::int16_t> ToPcm16(const Buffer& b) {
    std::vector<std::int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.f, 1.f) * 32767.f));
    return out;
}

// Writes a mono 16-bit file, creating its folder first; that step throws if it fails, while a file
// that cannot be opened gives false.
bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    auto data = static_cast<std::uint32_t>(b.size() * 2);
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
    for (std::int16_t v : ToPcm16(b)) u16(static_cast<std::uint16_t>(v));
    // A stream that has failed stays failed, so one check covers the errors it has met so far.
    return static_cast<bool>(out);
}

}  // namespace engine::synth
