/*
 * Leads from the fallback screen back to the menu. The catalogue decides the route: a listed menu
 * entry goes through GameManager, while a missing entry or a catalogue that throws loads the menu
 * scene directly.
 */
#include "game/select/LevelSelectUnavailable.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/select/LevelSelectManager.h"

namespace {
constexpr const char* kMenuScene = "Menu";
}

void LevelSelectUnavailable::OnUpdate() {
    if (wait.Released()) Leave();
}

void LevelSelectUnavailable::Leave() {
    if (_leaving) return;
    // Set before the scene change, so a second press while it is under way starts no other.
    _leaving = true;
    using namespace Tarn::LevelManager;
    bool listed = false;
    // The catalogue may be the very thing that is broken, so a throw counts as not listed and the
    // way out still works.
    try {
        listed = LevelConfigExtension::FindLevelByID(LevelManager::Config(), CatalogueEntries::kMenuID) != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("LevelSelectUnavailable: no catalogue to find the menu in (") + e.what() +
                             "); opening the menu scene");
    }
    if (listed)
        GameManager::ChangeScene(CatalogueEntries::kMenuID, false);
    else
        engine::SceneManager::LoadScene(kMenuScene, engine::LoadSceneMode::Single);
}
