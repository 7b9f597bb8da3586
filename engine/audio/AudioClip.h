#pragma once
// A sound resource (".wav"). The engine keeps its path and length (read from
// the WAV header); the SDL backend loads the samples itself, by file.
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
    // Seconds.
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

    static std::vector<std::string> Extensions() { return {".wav"}; }
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file, const std::string& path);
    // A clip of a given length without a file (tests, silence).
    static std::shared_ptr<AudioClip> Make(std::string name, float length);

private:
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
    int frequency_ = 0, channels_ = 0;
};

}  // namespace engine
