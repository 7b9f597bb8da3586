/*
 * Adds up the stars of the whole catalogue and loads the bonus level on a tap once the sum exceeds
 * the minimum. OnCreate connects OnTap to a tap gesture or, failing that, to a button. The sum is
 * taken afresh on each call, so nothing here has to be told when stars change.
 */
#include "game/select/BonusWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/TapGesture.h"
#include "engine/ui/Button.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/ui/LevelButtonStarts.h"

using namespace Tarn::LevelManager;

void BonusWorld::OnCreate() {
    // The gesture wins where both components are present, so one tap does not reach OnTap twice.
    if (auto* tap = GetComponent<engine::TapGesture>()) {
        tap->Tapped.Subscribe(*this, [this](engine::TapGesture&) { OnTap(); });
    } else if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Subscribe(*this, [this] { OnTap(); });
    } else {
        throw engine::MissingReference("BonusWorld " + gameObject().Name() + " has no tap recogniser");
    }
}

int BonusWorld::CollectedStars() {
    // A level without a star value adds nothing to the sum.
    int total = 0;
    for (const auto& group : LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if (auto stars = UI::Components::LevelButtonStarts::StarsOf(*level)) total += *stars;
    return total;
}

void BonusWorld::OnTap() {
    // With a minimum of 20, a tap at 20 stars does nothing and a tap at 21 goes on.
    if (CollectedStars() <= MinimumStars) return;
    LevelPtr level = LevelConfigExtension::FindLevelByName(LevelManager::Config(), LevelName);
    if (!level) {
        engine::Log::Warning("BonusWorld: the catalogue has no level named '" + LevelName + "'; the tap is ignored");
        return;
    }
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), level, engine::LoadSceneMode::Single);
}
