#pragma once
// The level catalogue: every screen and level the player can enter, in
// groups, with the unlock-next rules that run when an entry is unlocked or
// completed.
//
// Catalogues are data assets, JSON files under resources/LevelConfiguration/
// (loaded in file-name order). A loaded asset is shared by everyone who
// loads it and is never changed by play: the level manager works on the deep
// copy FindActive returns.
//
// Asset format (every key optional; defaults as for a new object):
//   { "ID": text, "IsActive": bool, "LevelBehaviour": behaviour,
//     "BehaviourType": int (bit 1 << LevelType), "GroupBehaviour": behaviour,
//     "LoadingTemplate": template path,
//     "Groups": [ { "ID", "Name", "Index", "Lock", "IsComplete",
//                   "Levels": [ { "ID", "Name", "Index", "SceneInfo": { "sceneName" },
//                                 "Args", "Type", "Lock", "IsComplete" } ] } ] }
// A behaviour is "NEVER", "ON_BEFORE_UNLOCK", "ON_BEFORE_COMPLETE" or 0..2; a
// type is "EXTRA", "LEVEL", "OTHER" or 0..2. A missing "Index" is the list
// position. Unknown keys are errors (they are typing mistakes), and so is an
// ID (of the catalogue, a group or a level) holding one of | : ; = %, which
// the saved progress could not keep.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/levelmanager/Handles.h"

namespace Tarn::LevelManager {

class LevelConfig {
public:
    enum class UnlockNextBehaviour : std::int32_t {
        NEVER = 0,
        ON_BEFORE_UNLOCK = 1,
        ON_BEFORE_COMPLETE = 2,
    };

    // The resource folder of the catalogue assets.
    static constexpr const char* kFolder = "LevelConfiguration";

    std::string ID;

    LevelConfig() = default;
    LevelConfig(std::string id, std::vector<GroupPtr> groups, UnlockNextBehaviour levelBehaviour,
                std::int32_t behaviourType, UnlockNextBehaviour groupBehaviour, std::string loadingTemplate = {},
                bool isActive = false);
    // Copies share groups and levels by accident; DeepCopy says what it does.
    LevelConfig(const LevelConfig&) = delete;
    LevelConfig& operator=(const LevelConfig&) = delete;

    bool IsActive() const { return _isActive; }
    // Making this catalogue active clears the flag of every other loaded one.
    void SetIsActive(bool value);
    const std::vector<GroupPtr>& Groups() const { return _groups; }
    UnlockNextBehaviour LevelBehaviour() const { return _levelBehaviour; }
    std::int32_t BehaviourType() const { return _behaviourType; }
    UnlockNextBehaviour GroupBehaviour() const { return _groupBehaviour; }

    // Template path of the loading screen made when an asynchronous load
    // starts; empty for none.
    std::string LoadingTemplate;

    // A deep copy of the first active catalogue asset in load order, or
    // nothing when none is active.
    static std::shared_ptr<LevelConfig> FindActive();
    std::shared_ptr<LevelConfig> DeepCopy() const;

    // Appends to group (the first group when none is given) unless the group
    // already holds this very level, which is logged.
    void AddLevel(const LevelPtr& newLevel, const GroupPtr& group = nullptr);
    // Takes the level out of the first group holding it; logged when none does.
    void RemoveLevel(const LevelPtr& oldLevel);
    // The first level named levelName in catalogue order; hasMany tells
    // whether there were several.
    LevelPtr FindFirstForScene(const std::string& levelName, bool& hasMany) const;
    // Once the progress is read: where the level rule opens the next level
    // when one is completed, a complete level whose next is still locked (an
    // update added it, or a world, after the player got there) opens it now,
    // with the group that holds it. What is open already stays as it is.
    void OpenAfterCompleteLevels();

    // Resource hooks.
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<LevelConfig> LoadFromFile(const std::filesystem::path& file,
                                                     const std::string& resourcePath);
    // Reads an asset from its JSON text; errors name source and the position
    // or field (std::runtime_error).
    static std::shared_ptr<LevelConfig> FromJson(const std::string& text, const std::string& source);

private:
    friend class Levels::Level;
    friend class Groups::Group;

    void OnLevelUnlock(const LevelPtr& level);
    void OnLevelComplete(const LevelPtr& level);
    void OnGroupUnlock(const GroupPtr& group);
    void OnGroupComplete(const GroupPtr& group);
    void UnlockNextLevel(const LevelPtr& level, UnlockNextBehaviour rule);
    void UnlockNextGroup(const GroupPtr& group, UnlockNextBehaviour rule);
    void DeactiveOthers();

    bool _isActive = false;
    std::vector<GroupPtr> _groups;
    UnlockNextBehaviour _levelBehaviour = UnlockNextBehaviour::NEVER;
    std::int32_t _behaviourType = 0;
    UnlockNextBehaviour _groupBehaviour = UnlockNextBehaviour::NEVER;
};

}  // namespace Tarn::LevelManager
