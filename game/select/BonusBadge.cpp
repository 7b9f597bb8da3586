/*
 * Works out the badge's padlock, glow and text afresh from the stars held and the bonus level's
 * result. It does so at creation and then only when Refresh is called, and it needs Bonus to be
 * set by then.
 */
#include "game/select/BonusBadge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/ui/LevelButtonStarts.h"
#include "game/select/BonusWorld.h"

using namespace Tarn::LevelManager;
using Tarn::LevelManager::UI::Components::LevelButtonStarts;

void BonusBadge::Refresh() {
    int held = BonusWorld::CollectedStars();
    // With MinimumStars at 9, nine stars leave it closed and the text reads 9 / 10; the tenth
    // opens it.
    bool open = Bonus->IsOpen();
    if (auto* lock = Lock.Get()) lock->SetActive(!open);
    if (auto* glow = Glow.Get()) glow->SetActive(open);
    if (auto* need = Need.Get()) {
        const auto level = LevelConfigExtension::FindLevelByName(LevelManager::Config(), Bonus->LevelName);
        // Empty when the level is not in the catalogue or not yet complete, in which case an open
        // badge shows the invitation.
        const auto stars = level && level->IsComplete() ? LevelButtonStarts::StarsOf(*level) : std::nullopt;
        if (open && stars) {
            // Once won, the badge shows what was won, not an invitation.
            need->text = engine::LocalizedText::Format(engine::LocalizedText::Lookup("selectBonusSolved"),
                                                       {std::to_string(*stars)});
        } else if (open) {
            need->text = engine::LocalizedText::Lookup("selectBonusOpen");
        } else {
            // More than MinimumStars opens it.
            need->text = "\u2605 " + std::to_string(held) + " / " + std::to_string(Bonus->MinimumStars + 1);
        }
    }
}
