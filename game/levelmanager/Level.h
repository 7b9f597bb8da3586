#pragma once
// One catalogue entry: a menu, a level-select screen or a playable level,
// tied to the scene that shows it, with its lock and completion state and
// its run-time variables.
//
// The state setters tell the level manager's progress record and may run
// the catalogue's unlock-next rule; they act on the level manager singleton
// whatever catalogue the level came from. Levels live in shared pointers
// (the setters record the level itself).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/levelmanager/Handles.h"
#include "game/levelmanager/LevelType.h"
#include "game/levelmanager/SceneInfo.h"

namespace Tarn::LevelManager::Progress::Data {
class LevelConfigData;
}

namespace Tarn::LevelManager::Levels {

using VariableMap = std::map<std::string, std::string>;

class Level : public std::enable_shared_from_this<Level> {
public:
    Level() = default;
    Level(std::string id, std::string name, std::int32_t index, Levels::SceneInfo sceneInfo, std::string args,
          LevelType type, bool lock = true, bool isComplete = false);

    const std::string& ID() const { return _id; }
    const std::string& Name() const { return _name; }
    std::int32_t Index() const { return _index; }
    const Levels::SceneInfo& SceneInfo() const { return _sceneInfo; }
    const std::string& Args() const { return _args; }
    LevelType Type() const { return _type; }

    bool Lock() const { return _lock; }
    // Records the level as the last played one; unlocking runs the level rule.
    void SetLock(bool value);
    bool IsComplete() const { return _isComplete; }
    // Records the level; completing it also unlocks it and runs the level rule.
    void SetIsComplete(bool value);

    // A copy: changing it leaves the level unchanged.
    VariableMap Variables() const { return _variables; }
    // Replaces every variable, then records the level. Keys and values the
    // progress text cannot hold are refused (std::invalid_argument), and the
    // level is left as it was.
    void SetVariables(VariableMap variables);
    void AddVariable(const std::string& key, const std::string& value);
    // True (and the level recorded) when the key existed.
    bool RemoveVariable(const std::string& key);
    // Nothing when the key is absent.
    std::optional<std::string> GetVariable(const std::string& key) const;

    // A separate level with the same authored data and state.
    LevelPtr Clone() const;

private:
    friend class Tarn::LevelManager::LevelConfig;
    friend class Tarn::LevelManager::Progress::Data::LevelConfigData;

    LevelPtr Self();
    void Record();

    // Stored and read back as "ID"; the member is not _ID, a name C++ reserves.
    std::string _id;
    std::string _name;
    std::int32_t _index = 0;
    Levels::SceneInfo _sceneInfo;
    std::string _args;
    LevelType _type = LevelType::EXTRA;
    bool _lock = true;
    bool _isComplete = false;
    VariableMap _variables;
};

}  // namespace Tarn::LevelManager::Levels
