/*
 * Builds the one manager on first use and keeps the current group and level in it. Most static
 * accessors go through Instance(), so even a getter may build the manager, or throw when no
 * catalogue is active. Exists() and StartOver() check _instance first and make nothing when there
 * is no manager yet.
 */
#include "game/levelmanager/LevelManager.h"

#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManagerException.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"

namespace Tarn::LevelManager {

std::unique_ptr<LevelManager> LevelManager::_instance;

LevelManager::~LevelManager() = default;

LevelManager& LevelManager::Instance() {
    if (_instance) return *_instance;
    std::shared_ptr<LevelConfig> config = LevelConfig::FindActive();
    if (!config) throw LevelManagerException(kNoActiveConfiguration);
    std::unique_ptr<LevelManager> manager(new LevelManager());
    manager->_config = std::move(config);
    manager->StartManager();
    // Stored only after StartManager() has succeeded: if a step above throws, _instance stays null
    // and the next use starts afresh.
    _instance = std::move(manager);
    return *_instance;
}

void LevelManager::StartManager() { _levelProgress = std::make_unique<Progress::LevelProgress>(_config); }

LevelConfig& LevelManager::Config() { return *Instance()._config; }

Progress::LevelProgress& LevelManager::LevelProgress() { return *Instance()._levelProgress; }

GroupPtr LevelManager::CurrentGroup() { return Instance()._currentGroup; }

// Leaves the current level alone: a level of the former group stays current until
// SetCurrentLevel() replaces it.
void LevelManager::SetCurrentGroup(GroupPtr group) { Instance()._currentGroup = std::move(group); }

LevelPtr LevelManager::CurrentLevel() {
    LevelManager& m = Instance();
    if (!m._currentLevel && m._currentGroup && !m._currentGroup->Levels().empty())
        m._currentLevel = m._currentGroup->Levels().front();
    return m._currentLevel;
}

void LevelManager::SetCurrentLevel(LevelPtr level) { Instance()._currentLevel = std::move(level); }

bool LevelManager::Exists() { return _instance != nullptr; }

void LevelManager::StartOver() {
    if (!_instance) return;
    // IDs are copied out before the reset because the old pointers belong to the discarded
    // catalogue copy; an empty ID stands for nothing current and skips the lookup below.
    const std::string level = _instance->_currentLevel ? _instance->_currentLevel->ID() : std::string{};
    const std::string group = _instance->_currentGroup ? _instance->_currentGroup->ID() : std::string{};
    _instance.reset();
    LevelManager& m = Instance();
    if (!group.empty()) m._currentGroup = LevelConfigExtension::FindGroupByID(*m._config, group);
    if (!level.empty()) m._currentLevel = LevelConfigExtension::FindLevelByID(*m._config, level);
}

void LevelManager::ResetForTests() {
    _instance.reset();
    LevelManagerExtension::ResetForTests();
}

}  // namespace Tarn::LevelManager
