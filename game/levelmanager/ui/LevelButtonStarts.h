#pragma once
// A level button with up to three star marks, read from the level's "Stars"
// variable (the best star count, "1" to "3").
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/levelmanager/LevelStars.h"
#include "game/levelmanager/ui/LevelButton.h"

namespace Tarn::LevelManager::UI::Components {

class LevelButtonStarts : public LevelButton {
public:
    static constexpr const char* StarsKey = LevelStars::kVariable;
    // One object per star, first star first; at least three.
    std::vector<engine::Ref<engine::GameObject>> Stars;

    // Shows star i exactly when the level has at least i + 1 stars; without
    // the variable the stars keep their visibility.
    void SetLevel(const LevelPtr& level, engine::AudioSource* audio) override;

    // The level's star count: nothing without the variable; a value that is
    // not a decimal integer counts as 0, with a warning.
    static std::optional<int> StarsOf(const Levels::Level& level);
};

}  // namespace Tarn::LevelManager::UI::Components
