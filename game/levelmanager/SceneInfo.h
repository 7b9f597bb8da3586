#pragma once
// The scene that shows a catalogue entry.
#include <string>

namespace Tarn::LevelManager::Levels {

class SceneInfo {
public:
    SceneInfo() = default;
    explicit SceneInfo(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& sceneName() const { return _sceneName; }

private:
    std::string _sceneName;
};

}  // namespace Tarn::LevelManager::Levels
