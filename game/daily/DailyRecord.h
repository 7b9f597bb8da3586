#pragma once
// What the game keeps of the daily puzzles, in the save store beside the
// catalogue's progress but apart from it: the best stars of each day won,
// under "daily:YYYY-MM-DD" ("1" to "3"). The days in a row are counted from
// those entries, so they cannot drift from them. Its one writer and reader.
#include <optional>
#include <string>
#include <string_view>

#include "game/daily/DailyDate.h"

struct DailyRecord {
    static constexpr const char* kKeyPrefix = "daily:";
    static std::string KeyOf(const DailyDate& date) { return kKeyPrefix + date.Text(); }
    // Is a save store entry one of the days kept here (what a reset of the progress clears)?
    static bool IsRecordKey(std::string_view name) { return name.starts_with(kKeyPrefix); }

    // The best stars of that day, none when it was not won. A stored value
    // that is not 1, 2 or 3 (an edited save) is logged and counts as not won.
    // Nothing before the store is ready.
    static std::optional<int> Stars(const DailyDate& date);

    // A win of that day's puzzle: its stars are kept when better than the
    // day's best, and the save store is committed. Nothing else is touched:
    // not the catalogue's progress, its stars or worlds, nor achievements.
    // False when the store could not take it (logged).
    static bool RecordWin(const DailyDate& date, int stars);

    // The days in a row won up to today: counted back from today when today
    // was won, else from yesterday (a streak lives until a day is missed).
    static int Streak(const DailyDate& today);
};
