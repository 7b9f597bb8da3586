#pragma once
// Keeps the progress text directly in the preference store under its key.
#include <string>

#include "game/levelmanager/ISaveBackend.h"

namespace Tarn::LevelManager::Progress::Save {

class PreferencesBackend : public ISaveBackend {
public:
    void Save(const std::string& key, const std::string& saveText) override;
    std::string Load(const std::string& key) override;
};

}  // namespace Tarn::LevelManager::Progress::Save
