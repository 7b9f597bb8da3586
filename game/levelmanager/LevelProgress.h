#pragma once
// Owns the progress record of one catalogue: keeps it current as the
// catalogue's setters report changes, and saves and loads it as one text
// through a save backend under "__LevelManagerData__:" + catalogue ID.
#include <memory>
#include <string>

#include "game/levelmanager/Handles.h"
#include "game/levelmanager/ISaveBackend.h"
#include "game/levelmanager/LevelConfigData.h"

namespace Tarn::LevelManager::Progress {

class LevelProgress {
public:
    // The record starts empty; the backend keeps the text in the save store.
    // Nothing is loaded.
    explicit LevelProgress(std::shared_ptr<LevelConfig> config);
    LevelProgress(std::shared_ptr<LevelConfig> config, std::unique_ptr<Save::ISaveBackend> backend);
    virtual ~LevelProgress();
    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    // The record (its markers and entries are the catalogue's objects). A
    // reference: what it keeps for a newer version may be long, and screens
    // ask for a marker once per button.
    const Data::LevelConfigData& ConfigData() const { return _configData; }

    // Hands the text to the backend; the caller commits the save store.
    void Save();
    // Restores the saved text into the level manager's catalogue, or builds
    // the default markers when nothing is saved. A text that does not read
    // completely is first kept, as it was, under BackupKey(text) in the same
    // backend (written with the next commit of the save store) and logged;
    // the report says what was skipped.
    Data::LevelConfigData::LoadReport Load();
    // The key the text is kept under.
    std::string SaveKey() const;
    // SaveKey() + ".unreadable-" + 16 hex digits of the text's hash, the
    // scheme the save-file layer uses for its own unreadable entries.
    std::string BackupKey(const std::string& text) const;

    void SetUnlockLevel(const LevelPtr& level);
    void SetCompleteLevel(const LevelPtr& level);
    void SetPlayedLevel(const LevelPtr& level);
    void AddLevel(const LevelPtr& level);
    void SetUnlockGroup(const GroupPtr& group);
    void SetCompleteGroup(const GroupPtr& group);

    static constexpr const char* kNoSaveData = "The current configuration has no save data.";

protected:
    // With nothing saved: the last completed and unlocked markers point at
    // the entry after the first level of the second group. Flags and lists
    // stay as they are.
    virtual void BuildDefaultConfig();

private:
    void AddGroup(const GroupPtr& group);

    std::shared_ptr<LevelConfig> _config;
    Data::LevelConfigData _configData;
    std::unique_ptr<Save::ISaveBackend> _backend;
};

}  // namespace Tarn::LevelManager::Progress
