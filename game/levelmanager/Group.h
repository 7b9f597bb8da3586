#pragma once
// A group of catalogue entries; in this game every group after the first is
// a world of the timeline. The lock and completion setters tell the level
// manager's progress record and may run the catalogue's group rule.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/levelmanager/Handles.h"

namespace Tarn::LevelManager::Progress::Data {
class LevelConfigData;
}

namespace Tarn::LevelManager::Groups {

class Group : public std::enable_shared_from_this<Group> {
public:
    Group() = default;
    Group(std::string id, std::string name, std::int32_t index, std::vector<LevelPtr> levels = {}, bool lock = false,
          bool isComplete = false);

    const std::string& ID() const { return _id; }
    const std::string& Name() const { return _name; }
    std::int32_t Index() const { return _index; }
    const std::vector<LevelPtr>& Levels() const { return _levels; }

    bool Lock() const { return _lock; }
    // Records the group; unlocking runs the group rule.
    void SetLock(bool value);
    bool IsComplete() const { return _isComplete; }
    // Records the group; completing it also unlocks it and runs the group rule.
    void SetIsComplete(bool value);

    // True when the list holds this very object.
    bool HasLevel(const LevelPtr& level) const;
    void AddLevel(LevelPtr newLevel);
    // Removes the first occurrence; nothing when absent.
    void RemoveLevel(const LevelPtr& oldLevel);
    // Removes the entry at a list position (std::out_of_range when there is none).
    void RemoveLevel(int index);

    // A separate group holding copies of the levels.
    GroupPtr Clone() const;

private:
    friend class Tarn::LevelManager::LevelConfig;
    friend class Tarn::LevelManager::Progress::Data::LevelConfigData;

    GroupPtr Self();

    // Stored and read back as "ID"; the member is not _ID, a name C++ reserves.
    std::string _id;
    std::string _name;
    std::int32_t _index = 0;
    std::vector<LevelPtr> _levels;
    bool _lock = false;
    bool _isComplete = false;
};

}  // namespace Tarn::LevelManager::Groups
