/*
 * Adds star marks to the level button by extending SetLevel.
 */
#include "game/levelmanager/ui/LevelButtonStarts.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelStars.h"

namespace Tarn::LevelManager::UI::Components {

std::optional<int> LevelButtonStarts::StarsOf(const Levels::Level& level) { return LevelStars::Stored(level); }

void LevelButtonStarts::SetLevel(const LevelPtr& level, engine::AudioSource* audio) {
    LevelButton::SetLevel(level, audio);
    // The base ignores a null level and keeps the old one, so the stars stay as they are too.
    if (!Level() || !level) return;
    auto stars = StarsOf(*level);
    if (!stars) return;
    for (size_t i = 0; i < 3; ++i) {
        if (i >= Stars.size())
            throw std::out_of_range("the level button " + gameObject().Name() + " has fewer than three stars");
        // With 2 stars, i = 0 and 1 are shown (2 >= 1, 2 >= 2) and i = 2 is hidden.
        Stars[i]->SetActive(*stars >= static_cast<int>(i) + 1);
    }
}

}  // namespace Tarn::LevelManager::UI::Components
