/*
 * Keeps one level's state and variables, and reports changes to the level manager singleton. The
 * state setters store the value, record the level and then may run the unlock-next rule. Variable
 * changes are checked, stored and then recorded, so a refused one throws before anything is
 * altered.
 */
#include "game/levelmanager/Level.h"

#include <stdexcept>

#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"

namespace Tarn::LevelManager::Levels {

namespace {
// Refusing here, before the map changes, means Record is not handed a new variable that the
// progress text has no way to hold.
void CheckVariable(const std::string& key, const std::string& value) {
    if (!Progress::Data::LevelConfigData::CanHoldVariable(key, value))
        throw std::invalid_argument("The variable (" + key +
                                    ") can't be kept: keys and values must not hold | : ; = or %, nor be a lone - "
                                    "or $, and a value must not be empty");
}
}  // namespace

Level::Level(std::string id, std::string name, std::int32_t index, Levels::SceneInfo sceneInfo, std::string args,
             LevelType type, bool lock, bool isComplete)
    : _id(std::move(id)),
      _name(std::move(name)),
      _index(index),
      _sceneInfo(std::move(sceneInfo)),
      _args(std::move(args)),
      _type(type),
      _lock(lock),
      _isComplete(isComplete) {}

// The level must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
// The setters therefore do not work on a level held by value.
LevelPtr Level::Self() { return shared_from_this(); }

void Level::Record() { LevelManager::LevelProgress().AddLevel(Self()); }

void Level::SetLock(bool value) {
    _lock = value;
    LevelManager::LevelProgress().SetPlayedLevel(Self());
    if (!value) LevelManager::Config().OnLevelUnlock(Self());
}

void Level::SetIsComplete(bool value) {
    _isComplete = value;
    LevelManager::LevelProgress().SetCompleteLevel(Self());
    if (value) {
        // Set directly, since SetLock would also record the level as played and run the unlock
        // rule.
        _lock = false;
        LevelManager::Config().OnLevelComplete(Self());
    }
}

void Level::SetVariables(VariableMap variables) {
    // Every pair is checked before the move, so one bad pair among many keeps the old map whole.
    for (auto& [k, v] : variables) CheckVariable(k, v);
    _variables = std::move(variables);
    Record();
}

void Level::AddVariable(const std::string& key, const std::string& value) {
    CheckVariable(key, value);
    _variables[key] = value;
    Record();
}

bool Level::RemoveVariable(const std::string& key) {
    // For a map, erase returns 0 or 1; an absent key changes nothing, so nothing is recorded.
    if (_variables.erase(key) == 0) return false;
    Record();
    return true;
}

std::optional<std::string> Level::GetVariable(const std::string& key) const {
    auto it = _variables.find(key);
    if (it == _variables.end()) return std::nullopt;
    return it->second;
}

// The copy constructor brings the variables along, which the public constructor has no parameter
// for. The owner link of enable_shared_from_this is not copied, so the clone's Self() gives the
// clone.
LevelPtr Level::Clone() const { return std::make_shared<Level>(*this); }

}  // namespace Tarn::LevelManager::Levels
