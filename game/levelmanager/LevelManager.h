#pragma once
// The process-wide runtime of the level catalogue: a private deep copy of
// the active catalogue, its progress record, and the current group and level
// (the entry whose scene is shown or being loaded).
//
// Made on first use. With no active catalogue every use fails with
// LevelManagerException and no manager is kept, so a later use tries again.
#include <memory>

#include "game/levelmanager/Handles.h"

namespace Tarn::LevelManager {

namespace Progress {
class LevelProgress;
}

class LevelManager {
public:
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    static LevelManager& Instance();
    static LevelConfig& Config();
    static Progress::LevelProgress& LevelProgress();

    static GroupPtr CurrentGroup();
    static void SetCurrentGroup(GroupPtr group);
    // The stored level; with none stored and a current group that has
    // levels, that group's first level becomes current and is returned.
    static LevelPtr CurrentLevel();
    static void SetCurrentLevel(LevelPtr level);

    // Whether the manager has been made (does not make it).
    static bool Exists();
    // The player starts the progress over: the catalogue copy and its record
    // go, and are made again from the authored catalogue, as at a first
    // start; the current group and level stay current (found again by ID).
    // The caller clears the saved text first, or the next Load brings it back.
    static void StartOver();
    // Forgets the manager and the pending asynchronous load (tests).
    static void ResetForTests();

    static constexpr const char* kNoActiveConfiguration =
        "The Level Manager can't be iniciate because the project hasn't an active configuration";

private:
    LevelManager() = default;
    void StartManager();

    static std::unique_ptr<LevelManager> _instance;

    std::shared_ptr<LevelConfig> _config;
    std::unique_ptr<Progress::LevelProgress> _levelProgress;
    GroupPtr _currentGroup;
    LevelPtr _currentLevel;
};

}  // namespace Tarn::LevelManager
