#pragma once
// The progress record: which levels and groups have been touched and their
// state, plus six markers (last completed, unlocked and played level and
// group). The markers and list entries are the catalogue's own objects, so
// the record always sees their current state. It owns the progress text:
//
//   _config_:CFG||@lastCompleteLevel@:L||@lastUnlockLevel@:L||@lastPlayedLevel@:L
//   ||@lastCompleteGroup@:G||@lastUnlockGroup@:G||@lastPlayedGroup@:G
//   ||_level_:ID=L;lock=False;complete=True;variables=k|@|v|$|k2|@|v2|-|ID=...
//   ||_group_:ID=G;lock=False;complete=False|-|ID=...
//
// all on one line; the markers and the two lists only when set / not empty.
// Nothing is escaped: IDs, variable keys and values must not contain any of
// | : ; = % and a value must not be empty.
#include <string>
#include <string_view>
#include <vector>

#include "game/levelmanager/Handles.h"

namespace Tarn::LevelManager::Progress::Data {

class LevelConfigData {
public:
    static constexpr std::string_view name = "__LevelManagerData__";
    static constexpr std::string_view keyConfig = "_config_";
    static constexpr std::string_view keyGroup = "_group_";
    static constexpr std::string_view keyLevel = "_level_";
    static constexpr std::string_view keyLastCompleteLevel = "@lastCompleteLevel@";
    static constexpr std::string_view keyLastPlayedLevel = "@lastPlayedLevel@";
    static constexpr std::string_view keyLastUnlockLevel = "@lastUnlockLevel@";
    static constexpr std::string_view keyLastCompleteGroup = "@lastCompleteGroup@";
    static constexpr std::string_view keyLastPlayedGroup = "@lastPlayedGroup@";
    static constexpr std::string_view keyLastUnlockGroup = "@lastUnlockGroup@";

    LevelPtr LastCompleteLevel;
    LevelPtr LastPlayedLevel;
    LevelPtr LastUnlockLevel;
    GroupPtr LastCompleteGroup;
    GroupPtr LastPlayedGroup;
    GroupPtr LastUnlockGroup;
    // Each at most once, matched by ID.
    std::vector<GroupPtr> Groups;
    std::vector<LevelPtr> Levels;

    // The progress text; its "_config_" section names the level manager's catalogue.
    std::string BuildSave() const;
    // Reads a progress text into the record and into config's levels and
    // groups (their flags are set directly; no rule runs). Adds to the lists,
    // never clears them. An ID config does not have is skipped with a
    // warning; at a piece that breaks the format an error is logged and
    // reading stops, keeping what was restored before it.
    void LoadSave(const std::string& save, LevelConfig& config);

    // Whether text can stand in the progress text as an ID, variable key or
    // variable value (values must also not be empty).
    static bool IsStorable(std::string_view text);
};

}  // namespace Tarn::LevelManager::Progress::Data
