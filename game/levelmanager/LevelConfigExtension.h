#pragma once
// Queries over a catalogue: groups and levels by ID or name, the group of a
// level, levels by type, the level after another one, and whether the level
// manager's current level has a successor. Stateless; every query is a walk
// in catalogue order (groups in list order, each group's levels in list
// order) with exact, case-sensitive comparisons.
//
// Group lookups fail with LevelManagerException("The Group ID was not
// found"); level lookups answer nothing. A null level is a usage error
// (std::invalid_argument).
#include <optional>
#include <string>
#include <vector>

#include "game/levelmanager/Handles.h"
#include "game/levelmanager/LevelType.h"

namespace Tarn::LevelManager {

struct LevelConfigExtension {
    static GroupPtr FindGroupByID(const LevelConfig& config, const std::string& groupId);
    static GroupPtr FindGroupByName(const LevelConfig& config, const std::string& groupName);
    // The first group holding a level with groupLevel's ID (groupLevel itself
    // need not be in the catalogue).
    static GroupPtr FindGroup(const LevelConfig& config, const LevelPtr& groupLevel);

    static std::vector<LevelPtr> GetLevelsType(const LevelConfig& config, Levels::LevelType type,
                                               const GroupPtr& levelGroup);
    static std::vector<LevelPtr> GetLevelsType(const LevelConfig& config, Levels::LevelType type);

    static LevelPtr FindLevelByID(const LevelConfig& config, const std::string& id);
    static LevelPtr FindLevelByName(const LevelConfig& config, const std::string& name);

    // The first entry (of type, when given) after level: later entries of its
    // group from its authored Index + 1, then every later group from its first
    // entry. Never wraps.
    static LevelPtr FindNextLevel(const LevelConfig& config, const LevelPtr& level,
                                  std::optional<Levels::LevelType> type);
    static LevelPtr FindNextLevel(const LevelConfig& config, const LevelPtr& level);

    // Whether a level of levelType follows the level manager's current level,
    // in the current group or any later group. False when there is no
    // current group or it is not in config.
    static bool HasNext(const LevelConfig& config, Levels::LevelType levelType);
    // Whether a level of levelType follows the current level within group
    // (from group's first entry when the current level is not in it).
    static bool HasNext(const LevelConfig& config, Levels::LevelType levelType, const GroupPtr& group);

    static constexpr const char* kGroupNotFound = "The Group ID was not found";
};

}  // namespace Tarn::LevelManager
