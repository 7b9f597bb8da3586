#include "game/select/StarTotalLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/select/BonusWorld.h"

void StarTotalLabel::Refresh() {
    using namespace Tarn::LevelManager;
    auto levels = LevelConfigExtension::GetLevelsType(LevelManager::Config(), Levels::LevelType::LEVEL);
    if (auto* text = GetComponent<engine::Text>())
        text->text = "\u2605 " + std::to_string(BonusWorld::CollectedStars()) + " / " +
                     std::to_string(3 * levels.size());
}
