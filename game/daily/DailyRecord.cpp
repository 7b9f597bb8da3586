/*
 * Turns a date into a store key and keeps one digit under it. Stars is the base for the rest:
 * RecordWin asks it for the best so far before writing, and Streak steps back through it day by
 * day. Reading leaves a store that is not ready alone, while recording tries to initialise it
 * first.
 */
#include "game/daily/DailyRecord.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/save/SaveManager.h"

std::optional<int> DailyRecord::Stars(const DailyDate& date) {
    SaveManager& save = SaveManager::Instance();
    const std::string key = KeyOf(date);
    if (!save.IsReady() || !save.VariableExist(key)) return std::nullopt;
    const std::string value = save.LoadVariable(key);
    // Whole texts are compared first, so the subtraction only sees a single character from '1' to
    // '3'.
    if (value == "1" || value == "2" || value == "3") return value[0] - '0';
    engine::Log::Warning("Daily: the stars \"" + value + "\" kept for " + date.Text() +
                         " are not 1 to 3; the day counts as not won");
    return std::nullopt;
}

bool DailyRecord::RecordWin(const DailyDate& date, int stars) {
    if (stars < 1 || stars > 3) return false;
    SaveManager& save = SaveManager::Instance();
    try {
        if (!save.IsReady()) save.Init();
        if (!save.IsReady()) {
            engine::Log::Warning("Daily: the saved data cannot be read now; the win of " + date.Text() +
                                 " is not kept");
            return false;
        }
        // Equal stars end here too: a replay that brings no improvement writes and commits
        // nothing, yet counts as kept.
        if (auto best = Stars(date); best && *best >= stars) return true;
        save.SaveVariable(std::to_string(stars), KeyOf(date));
    } catch (const std::exception& e) {
        engine::Log::Error("Daily: the win of " + date.Text() + " cannot be kept: " + e.what());
        return false;
    }
    save.Commit();
    return true;
}

int DailyRecord::Streak(const DailyDate& today) {
    // An unwon today does not break the row: with the 3rd and 4th won and today the 5th, counting
    // starts at the 4th and gives 2.
    DailyDate day = Stars(today) ? today : today.Plus(-1);
    int count = 0;
    while (Stars(day)) {
        ++count;
        day = day.Plus(-1);
    }
    return count;
}
