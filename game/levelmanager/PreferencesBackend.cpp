/*
 * Passes the progress text through to engine::Prefs as one string per key, with no state of its
 * own.
 */
#include "game/levelmanager/PreferencesBackend.h"

#include "engine/core/Prefs.h"

namespace Tarn::LevelManager::Progress::Save {

void PreferencesBackend::Save(const std::string& key, const std::string& saveText) {
    engine::Prefs::SetString(key, saveText);
}

std::string PreferencesBackend::Load(const std::string& key) { return engine::Prefs::GetString(key); }

}  // namespace Tarn::LevelManager::Progress::Save
