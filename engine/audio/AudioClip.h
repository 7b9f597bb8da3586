#pragma once
// A sound resource (".wav"). A clip from a file keeps its path and length
// (read from the WAV header) and the SDL backend loads the samples itself,
// by file. A clip made in memory (music the game synthesises) holds its
// samples as a WAV image, which the backends play from there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file, float length, int frequency, int channels)
        : path_(std::move(path)), file_(std::move(file)), length_(length), frequency_(frequency), channels_(channels) {}

    const std::string& Name() const { return path_; }
    const std::filesystem::path& File() const { return file_; }
    // A clip in memory: its WAV image (a 44-byte header, then 16-bit PCM).
    bool InMemory() const { return !wav_.empty(); }
    const std::vector<unsigned char>& Wav() const { return wav_; }
    static constexpr size_t kWavHeaderBytes = 44;
    // The samples' bytes within Wav() (little-endian 16-bit), empty for a file clip.
    const unsigned char* PcmBytes() const { return wav_.empty() ? nullptr : wav_.data() + kWavHeaderBytes; }
    size_t PcmSize() const { return wav_.empty() ? 0 : wav_.size() - kWavHeaderBytes; }
    // Seconds.
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

    static std::vector<std::string> Extensions() { return {".wav"}; }
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file, const std::string& path);
    // A clip of a given length without a file (tests, silence).
    static std::shared_ptr<AudioClip> Make(std::string name, float length);
    // A clip of 16-bit samples (channels interleaved) kept in memory.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency, int channels);

private:
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
    int frequency_ = 0, channels_ = 0;
    std::vector<unsigned char> wav_;
};

}  // namespace engine
