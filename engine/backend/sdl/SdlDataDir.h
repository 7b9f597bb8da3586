#pragma once
// The user's folder for saved data, from SDL's preference path.
#include <filesystem>

namespace engine {

class SdlDataDir {
public:
    // ~/.local/share/quadrelle/ on Linux; the current folder's "data" when
    // SDL cannot give one.
    static std::filesystem::path UserFolder();
};

}  // namespace engine
