/*
 * Keeps a record of last-played, last-unlocked and last-completed markers plus lists of touched
 * levels and groups, and moves it to and from text through the backend. The setters only change
 * the record in memory; Save() turns it into text, and Load() either restores that text into the
 * manager's catalogue or falls back to default markers. Both use the key derived from the
 * catalogue's ID, so a changed ID no longer finds the earlier text.
 */
#include "game/levelmanager/LevelProgress.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/VantorBacked.h"

namespace Tarn::LevelManager::Progress {

namespace {
template <class T>
bool HoldsID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<T>& x) { return x->ID() == id; });
}
}  // namespace

LevelProgress::LevelProgress(std::shared_ptr<LevelConfig> config)
    : LevelProgress(std::move(config), std::make_unique<VantorBacked>()) {}

LevelProgress::LevelProgress(std::shared_ptr<LevelConfig> config, std::unique_ptr<Save::ISaveBackend> backend)
    : _config(std::move(config)), _backend(std::move(backend)) {
    // Tests the members, not the parameters, which have already been moved from.
    if (!_config) throw std::invalid_argument("A progress record needs a catalogue");
    if (!_backend) throw std::invalid_argument("A progress record needs a save backend");
}

LevelProgress::~LevelProgress() = default;

std::string LevelProgress::SaveKey() const { return std::string(Data::LevelConfigData::name) + ":" + _config->ID; }

void LevelProgress::Save() { _backend->Save(SaveKey(), _configData.BuildSave()); }

Data::LevelConfigData::LoadReport LevelProgress::Load() {
    std::string text = _backend->Load(SaveKey());
    // Empty text covers both a key with nothing saved and a store that is not ready yet, as
    // VantorBacked answers the same for the two.
    if (text.empty()) {
        BuildDefaultConfig();
        engine::Log::Warning(kNoSaveData);
        return {};
    }
    // Needs the manager to be stored already: Config() called while Instance() is still
    // constructing this record would start building another manager, so loading cannot move into
    // the constructor.
    auto report = _configData.LoadSave(text, LevelManager::Config());
    LevelManager::Config().OpenAfterCompleteLevels();
    if (!report.Complete()) {
        // The next Save rebuilds the text from what was read; the original
        // goes beside it first, so the skipped pieces are never lost.
        std::string backup = BackupKey(text);
        _backend->Save(backup, text);
        engine::Log::Error("The progress text was not read completely (" + std::to_string(report.unread.size()) +
                           " pieces skipped); kept it as it was under '" + backup + "'");
    }
    return report;
}

std::string LevelProgress::BackupKey(const std::string& text) const {
    return engine::SaveFile::BackupKey(SaveKey(), text);
}

// Starts from the first level of groups[1] and takes the entry after it. If that group holds A and
// B, the markers point at B; if it holds only A and the next group starts with C, they point at C.
// With fewer than two groups, an empty second group or no later entry, the markers are left
// untouched.
void LevelProgress::BuildDefaultConfig() {
    const auto& groups = _config->Groups();
    LevelPtr next;
    if (groups.size() >= 2 && !groups[1]->Levels().empty())
        next = LevelConfigExtension::FindNextLevel(*_config, groups[1]->Levels().front());
    if (!next) {
        engine::Log::Warning(
            "The catalogue has no entry after the first level of its second group; the progress markers stay "
            "empty.");
        return;
    }
    _configData.LastCompleteLevel = next;
    _configData.LastUnlockLevel = next;
    // Looked up from the level, since the next entry may lie in a group after groups[1].
    GroupPtr group = LevelConfigExtension::FindGroup(*_config, next);
    _configData.LastCompleteGroup = group;
    _configData.LastUnlockGroup = group;
}

// The marker moves only when the level is now unlocked; locking one leaves the marker where it was
// but still lists the level.
void LevelProgress::SetUnlockLevel(const LevelPtr& level) {
    if (!level->Lock()) _configData.LastUnlockLevel = level;
    AddLevel(level);
}

void LevelProgress::SetCompleteLevel(const LevelPtr& level) {
    if (level->IsComplete()) _configData.LastCompleteLevel = level;
    AddLevel(level);
}

void LevelProgress::SetPlayedLevel(const LevelPtr& level) {
    _configData.LastPlayedLevel = level;
    // AddGroup() dereferences this result, so the method relies on FindGroup() throwing, not
    // answering null, when no group holds the level.
    _configData.LastPlayedGroup = LevelConfigExtension::FindGroup(LevelManager::Config(), level);
    AddLevel(level);
    AddGroup(_configData.LastPlayedGroup);
}

// One entry per ID: a repeated report keeps the object listed first and the order of first
// reports.
void LevelProgress::AddLevel(const LevelPtr& level) {
    if (!HoldsID(_configData.Levels, level->ID())) _configData.Levels.push_back(level);
}

void LevelProgress::SetUnlockGroup(const GroupPtr& group) {
    if (!group->Lock()) _configData.LastUnlockGroup = group;
    AddGroup(group);
}

void LevelProgress::SetCompleteGroup(const GroupPtr& group) {
    if (group->IsComplete()) _configData.LastCompleteGroup = group;
    AddGroup(group);
}

void LevelProgress::AddGroup(const GroupPtr& group) {
    if (!HoldsID(_configData.Groups, group->ID())) _configData.Groups.push_back(group);
}

}  // namespace Tarn::LevelManager::Progress
