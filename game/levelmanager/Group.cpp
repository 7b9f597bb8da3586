/*
 * Keeps a group's levels and flags, and passes flag changes on to the level manager singleton.
 * Each setter stores the value, records the group and then may run the catalogue's group rule,
 * which can open the following group. Editing the list or cloning records nothing.
 */
#include "game/levelmanager/Group.h"

#include <algorithm>
#include <stdexcept>

#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"

namespace Tarn::LevelManager::Groups {

Group::Group(std::string id, std::string name, std::int32_t index, std::vector<LevelPtr> levels, bool lock,
             bool isComplete)
    : _id(std::move(id)),
      _name(std::move(name)),
      _index(index),
      _levels(std::move(levels)),
      _lock(lock),
      _isComplete(isComplete) {}

// A shared_ptr must already own the group, or shared_from_this throws std::bad_weak_ptr; the
// setters depend on this.
GroupPtr Group::Self() { return shared_from_this(); }

void Group::SetLock(bool value) {
    _lock = value;
    LevelManager::LevelProgress().SetUnlockGroup(Self());
    if (!value) LevelManager::Config().OnGroupUnlock(Self());
}

void Group::SetIsComplete(bool value) {
    _isComplete = value;
    LevelManager::LevelProgress().SetCompleteGroup(Self());
    if (value) {
        // Written to the field directly: SetLock would record the group again and run the unlock
        // rule as well.
        _lock = false;
        LevelManager::Config().OnGroupComplete(Self());
    }
}

bool Group::HasLevel(const LevelPtr& level) const {
    return std::find(_levels.begin(), _levels.end(), level) != _levels.end();
}

void Group::AddLevel(LevelPtr newLevel) { _levels.push_back(std::move(newLevel)); }

void Group::RemoveLevel(const LevelPtr& oldLevel) {
    auto it = std::find(_levels.begin(), _levels.end(), oldLevel);
    if (it != _levels.end()) _levels.erase(it);
}

void Group::RemoveLevel(int index) {
    // Erasing outside the list is undefined behaviour, hence the test first: a group of 3 levels
    // accepts 0 to 2.
    if (index < 0 || index >= static_cast<int>(_levels.size()))
        throw std::out_of_range("The group (" + _name + ") has no level at position " + std::to_string(index));
    _levels.erase(_levels.begin() + index);
}

GroupPtr Group::Clone() const {
    auto copy = std::make_shared<Group>(_id, _name, _index, std::vector<LevelPtr>{}, _lock, _isComplete);
    // Copying the pointers alone would let a change made through the copy reach the original's
    // levels.
    for (auto& l : _levels) copy->_levels.push_back(l->Clone());
    return copy;
}

}  // namespace Tarn::LevelManager::Groups
