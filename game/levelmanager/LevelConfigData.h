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
//
// Reading never loses what it cannot use. A piece that breaks the format (a
// section without ':', a key twice, an entry whose fields do not read) is
// skipped, reported in the LoadReport and logged, and reading goes on with
// the next section or entry. Entries and markers naming an ID the catalogue
// does not have (a level removed or renamed by an update, or one from a
// newer version) are kept as they were and written back unchanged, and so
// are sections this version does not know and the fields it does not know
// in a known entry (written after the known fields, in the order read).
//
// The text is one value of the save store (SaveText), so what is written
// must be a value the store takes: a kept section ending in "%;" is written
// first, before "_config_", and a section the store could not take wherever
// it stood is not kept but reported (the caller keeps the whole original).
// Reading costs one look-up an entry, however many the catalogue lacks.
#include <map>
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

    // What the catalogue has no place for, as read: level and group entries
    // whose ID it does not have (each at most once, matched by ID), sections
    // this version does not know (by key), and marker IDs it does not have
    // (by marker key; written while that marker is unset).
    std::vector<std::string> KeptLevels;
    std::vector<std::string> KeptGroups;
    std::map<std::string, std::string, std::less<>> KeptSections;
    std::map<std::string, std::string, std::less<>> KeptMarkers;
    // The fields this version does not know of the entries the catalogue
    // has, by entry ID: "key=value" pieces joined by ';', in the order read.
    std::map<std::string, std::string, std::less<>> KeptLevelFields;
    std::map<std::string, std::string, std::less<>> KeptGroupFields;

    // What a LoadSave could not read: one line per skipped piece.
    struct LoadReport {
        std::vector<std::string> unread;
        bool Complete() const { return unread.empty(); }
    };

    // The progress text; its "_config_" section names the level manager's
    // catalogue. Kept entries follow the known ones of their section; kept
    // sections come last (those WritesFirst picks, first).
    std::string BuildSave() const;
    // Reads a progress text into the record and into config's levels and
    // groups (their flags are set directly; no rule runs). Adds to the lists,
    // never clears them. An ID config does not have is kept (with a
    // warning); a piece that breaks the format is skipped and reported.
    LoadReport LoadSave(const std::string& save, LevelConfig& config);

    // Whether a kept section ("key:value") is written before "_config_":
    // one ending in "%;" would fuse with the save store's separator at the
    // end of the text.
    static bool WritesFirst(std::string_view section);

    // The characters the progress text uses as separators.
    static constexpr std::string_view kReservedCharacters = "|:;=%";
    // Whether text can stand in the progress text as an ID: none of | : ; = %.
    static bool IsStorable(std::string_view text);
    // Whether a level variable can stand in the progress text and come back
    // as it was: key and value storable, the value not empty, and neither a
    // lone "-" or "$" (which would fuse with the pipes around it into a
    // separator). The one rule for the setters and the reader.
    static bool CanHoldVariable(std::string_view key, std::string_view value);
};

}  // namespace Tarn::LevelManager::Progress::Data
