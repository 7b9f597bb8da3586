/*
 * Answers questions about the catalogue by walking its groups and the levels inside them.
 * FindNextLevel locates the level's group by ID and searches forward from there, while HasNext
 * starts from the level manager's current group and level, so calling it can create the manager.
 * Searches match by ID, name or type, but a position in a list is found by object identity, so the
 * current group must come from the same catalogue that is passed in.
 */
#include "game/levelmanager/LevelConfigExtension.h"

#include <stdexcept>

#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerException.h"

namespace Tarn::LevelManager {

using Groups::Group;
using Levels::Level;
using Levels::LevelType;

namespace {

void RequireLevel(const LevelPtr& level) {
    if (!level) throw std::invalid_argument("A catalogue query was given no level");
}

// Last list position of this very object, or -1.
template <class T>
int LastIndexOf(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    // Compares pointers, so a copy with the same ID gives -1. The counter is signed because a
    // size_t counting down would wrap at zero instead of ending the loop.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<size_t>(i)] == item) return i;
    return -1;
}

}  // namespace

GroupPtr LevelConfigExtension::FindGroupByID(const LevelConfig& config, const std::string& groupId) {
    for (auto& g : config.Groups())
        if (g->ID() == groupId) return g;
    throw LevelManagerException(kGroupNotFound);
}

GroupPtr LevelConfigExtension::FindGroupByName(const LevelConfig& config, const std::string& groupName) {
    for (auto& g : config.Groups())
        if (g->Name() == groupName) return g;
    throw LevelManagerException(kGroupNotFound);
}

// Matching by ID lets a copy of a level find its group. If two groups hold the same ID, the
// earlier one wins.
GroupPtr LevelConfigExtension::FindGroup(const LevelConfig& config, const LevelPtr& groupLevel) {
    RequireLevel(groupLevel);
    for (auto& g : config.Groups())
        for (auto& l : g->Levels())
            if (l->ID() == groupLevel->ID()) return g;
    throw LevelManagerException(kGroupNotFound);
}

std::vector<LevelPtr> LevelConfigExtension::GetLevelsType(const LevelConfig&, LevelType type,
                                                          const GroupPtr& levelGroup) {
    std::vector<LevelPtr> out;
    if (!levelGroup) throw std::invalid_argument("A catalogue query was given no group");
    for (auto& l : levelGroup->Levels())
        if (l->Type() == type) out.push_back(l);
    return out;
}

// Nothing removes duplicates: a level listed in two groups appears twice.
std::vector<LevelPtr> LevelConfigExtension::GetLevelsType(const LevelConfig& config, LevelType type) {
    std::vector<LevelPtr> out;
    for (auto& g : config.Groups())
        for (auto& l : g->Levels())
            if (l->Type() == type) out.push_back(l);
    return out;
}

LevelPtr LevelConfigExtension::FindLevelByID(const LevelConfig& config, const std::string& id) {
    for (auto& g : config.Groups())
        for (auto& l : g->Levels())
            if (l->ID() == id) return l;
    return nullptr;
}

LevelPtr LevelConfigExtension::FindLevelByName(const LevelConfig& config, const std::string& name) {
    for (auto& g : config.Groups())
        for (auto& l : g->Levels())
            if (l->Name() == name) return l;
    return nullptr;
}

LevelPtr LevelConfigExtension::FindNextLevel(const LevelConfig& config, const LevelPtr& level,
                                             std::optional<LevelType> type) {
    GroupPtr group = FindGroup(config, level);
    const auto& groups = config.Groups();
    // FindGroup took this group from the same list, so p is at least 0 and can index groups
    // directly.
    int p = LastIndexOf(groups, group);
    // The authored index, not the list position.
    long long i = static_cast<long long>(level->Index()) + 1;
    for (; p < static_cast<int>(groups.size()); ++p) {
        const auto& levels = groups[static_cast<size_t>(p)]->Levels();
        // Only a group after the starting one can be empty, since the starting one holds the
        // matched level. By then i is already 0, so skipping the reset below changes nothing.
        if (levels.empty()) continue;
        // With Index 2 in a group of five levels the search begins at position 3; with Index 4 it
        // begins at 5, finds nothing and moves on to the next group. A negative start is raised to
        // 0 before it is used as a subscript.
        for (long long k = i < 0 ? 0 : i; k < static_cast<long long>(levels.size()); ++k) {
            const LevelPtr& candidate = levels[static_cast<size_t>(k)];
            if (!type || candidate->Type() == *type) return candidate;
        }
        // The authored index counts only within the starting group, so later groups are read from
        // their first entry.
        i = 0;
    }
    return nullptr;
}

LevelPtr LevelConfigExtension::FindNextLevel(const LevelConfig& config, const LevelPtr& level) {
    return FindNextLevel(config, level, std::nullopt);
}

bool LevelConfigExtension::HasNext(const LevelConfig& config, LevelType levelType) {
    GroupPtr current = LevelManager::CurrentGroup();
    if (!current) return false;
    const auto& groups = config.Groups();
    int p = LastIndexOf(groups, current);
    if (p < 0) return false;
    // The current level is normally absent from later groups, so the per-group check scans those
    // from the start.
    for (; p < static_cast<int>(groups.size()); ++p)
        if (HasNext(config, levelType, groups[static_cast<size_t>(p)])) return true;
    return false;
}

bool LevelConfigExtension::HasNext(const LevelConfig&, LevelType levelType, const GroupPtr& group) {
    if (!group) throw std::invalid_argument("A catalogue query was given no group");
    const auto& levels = group->Levels();
    // An absent level gives -1 + 1 = 0, the whole group; one at position 2 gives 3. When no level
    // is stored, CurrentLevel makes the current group's first level current, so that entry itself
    // is not counted as a successor.
    int s = LastIndexOf(levels, LevelManager::CurrentLevel()) + 1;
    for (size_t k = static_cast<size_t>(s); k < levels.size(); ++k)
        if (levels[k]->Type() == levelType) return true;
    return false;
}

}  // namespace Tarn::LevelManager
