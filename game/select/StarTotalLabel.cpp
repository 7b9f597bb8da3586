/*
 * Shows the collected stars over three for each LEVEL and EXTRA level in the catalogue: ten of the
 * one and one of the other give "/ 33".
 */
#include "game/select/StarTotalLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/select/BonusWorld.h"

// Runs by itself only at creation; stars won later show after another call.
void StarTotalLabel::Refresh() {
    using namespace Tarn::LevelManager;
    // The bonus level's stars count on both sides, as they count among the stars held.
    const auto& config = LevelManager::Config();
    const size_t levels = LevelConfigExtension::GetLevelsType(config, Levels::LevelType::LEVEL).size() +
                          LevelConfigExtension::GetLevelsType(config, Levels::LevelType::EXTRA).size();
    if (auto* text = GetComponent<engine::Text>())
        text->text = "\u2605 " + std::to_string(BonusWorld::CollectedStars()) + " / " + std::to_string(3 * levels);
}
