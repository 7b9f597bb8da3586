#pragma once
// A picture resource (".png"). The engine keeps its path and size (read from
// the PNG header); the SDL backend loads the pixels itself, by path.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(std::string resourcePath, std::filesystem::path file, int width, int height)
        : path_(std::move(resourcePath)), file_(std::move(file)), width_(width), height_(height) {}

    // The resource path it was loaded by ("Cenario/Backgrounds/Fase1").
    const std::string& Path() const { return path_; }
    // The file on disk.
    const std::filesystem::path& File() const { return file_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    static std::vector<std::string> Extensions() { return {".png"}; }
    // Null (and an error in the log) when the file is not a PNG.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file, const std::string& path);
    // Width and height from a PNG file's header, or none.
    static bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

private:
    std::string path_;
    std::filesystem::path file_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
