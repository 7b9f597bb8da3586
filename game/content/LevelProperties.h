#pragma once
// The resources of one level, as loaded by LevelUtil::LoadLevelProperties.
#include <memory>

namespace engine {
class Template;
class Texture;
class AudioClip;
}  // namespace engine

class LevelProperties {
public:
    std::shared_ptr<engine::Texture> Background;
    std::shared_ptr<engine::AudioClip> Music;
    // Null unless the tutorial was asked for (and exists).
    const engine::Template* Tutorial = nullptr;
    // Not filled by the loader; the controller reads GameLevel::HasTutorial.
    bool HasTutotrial = false;
};
