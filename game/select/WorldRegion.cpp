/*
 * Sets the mist once, at creation, from the lock state of the region's catalogue group.
 */
#include "game/select/WorldRegion.h"

#include "engine/core/GameObject.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"

void WorldRegion::OnCreate() {
    const auto& groups = Tarn::LevelManager::LevelManager::Config().Groups();
    // The range test comes first, so an index outside the catalogue counts as unlocked.
    bool locked = GroupIndex >= 0 && static_cast<size_t>(GroupIndex) < groups.size() &&
                  groups[static_cast<size_t>(GroupIndex)]->Lock();
    if (auto* mist = Mist.Get()) mist->SetActive(locked);
}
