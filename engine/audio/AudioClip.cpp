/*
 * Makes clips in three ways: from a WAV file's header, as a bare length, or from samples packed
 * into a WAV image in memory. The file path reads only as far as the start of the data chunk and
 * derives the length from the sizes declared there. The memory path writes the same chunk layout
 * itself, so its header must stay exactly kWavHeaderBytes long for PcmBytes to point at the first
 * sample.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Builds the value byte by byte, lowest first, so neither the host's byte order nor alignment
// matters: 44 AC 00 00 (hex) gives 44100.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file, const std::string& path) {
    // RIFF header, then chunks; "fmt " gives the format, "data" the sample bytes.
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Log::Error("audio clip " + path + ": " + file.string() + ": " + why);
        return nullptr;
    };
    if (!in.read(reinterpret_cast<char*>(head), 12)) return fail("too short for a WAV file");
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");
    int channels = 0, rate = 0;
    std::uint32_t byteRate = 0;
    bool haveFmt = false;
    // The bound ends the search in a file made of endless small chunks.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) break;
        std::string id(reinterpret_cast<char*>(ch), 4);
        std::uint32_t size = Le32(ch + 4);
        if (id == "fmt ") {
            // The fields read below lie within the first 16 bytes, and the upper limit keeps a
            // wrong size from causing a huge allocation.
            if (size < 16 || size > 4096) return fail("bad format chunk");
            std::vector<unsigned char> f(size);
            if (!in.read(reinterpret_cast<char*>(f.data()), size)) return fail("truncated format chunk");
            channels = Le16(&f[2]);
            rate = static_cast<int>(Le32(&f[4]));
            byteRate = Le32(&f[8]);
            haveFmt = true;
            // RIFF pads a chunk of odd size with one byte that its size does not count; without
            // this skip the next chunk id would be read one byte off.
            if (size & 1) in.seekg(1, std::ios::cur);
        } else if (id == "data") {
            if (!haveFmt || byteRate == 0) return fail("data before a usable format chunk");
            // Seconds are bytes over bytes per second: 352800 bytes at 176400 a second make 2.
            float length = static_cast<float>(double(size) / double(byteRate));
            return std::make_shared<AudioClip>(path, file, length, rate, channels);
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    return fail("no data chunk");
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), std::filesystem::path{}, length, 44100, 2);
}

// Only whole frames are kept: 7 samples in 2 channels give 3 frames, so 6 samples are written. A
// frequency or channel count of zero or less gives null.
std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency, int channels) {
    if (frequency <= 0 || channels <= 0) return nullptr;
    const auto frames = samples.size() / static_cast<size_t>(channels);
    const float length = static_cast<float>(static_cast<double>(frames) / frequency);
    auto clip = std::make_shared<AudioClip>(std::move(name), std::filesystem::path{}, length, frequency, channels);
    const auto data = static_cast<std::uint32_t>(frames * static_cast<size_t>(channels) * 2);
    auto& w = clip->wav_;
    w.reserve(kWavHeaderBytes + data);
    auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        w.push_back(static_cast<unsigned char>(v));
        w.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto rate = static_cast<std::uint32_t>(frequency), ch = static_cast<std::uint32_t>(channels);
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the samples.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(ch);
    u32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    u32(rate * ch * 2);
    u16(ch * 2);
    u16(16);
    text("data");
    u32(data);
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) u16(static_cast<std::uint16_t>(samples[i]));
    return clip;
}

}  // namespace engine
