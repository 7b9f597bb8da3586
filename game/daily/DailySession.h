#pragma once
// Hands the daily puzzle to the level scene, which otherwise plays the
// current catalogue level: the Daily screen arms it, the level scene's
// controller takes it as it starts and holds it while it plays. The daily
// is not a catalogue level, so while one plays the catalogue's current
// level is not it, and a win touches only DailyRecord.
#include <optional>
#include <string>

#include "game/daily/DailyPuzzle.h"

struct DailySession {
    // The Daily screen's name (registered by the scenes).
    static constexpr const char* kScreen = "Daily";

    // The next level scene to start plays this daily; levelScene is the
    // scene that plays it, loaded again to play it again.
    static void Arm(DailyPuzzle::Level level, std::string levelScene);
    // Loads the level scene again to play the daily in play once more.
    // False when none is in play.
    static bool Replay();
    // For the level scene as it starts: the armed daily, which is then the
    // one in play (none armed: a catalogue level, and none in play).
    static std::optional<DailyPuzzle::Level> Start();
    // The daily the level scene plays now, or null.
    static const DailyPuzzle::Level* InPlay();
    // The level scene that played it is gone.
    static void Stop();

    // The last level made, kept for the run so the screen need not make it
    // again: the one of that date and reach, or null.
    static void KeepMade(DailyPuzzle::Level level);
    static const DailyPuzzle::Level* Made(const DailyDate& date, int reach);

    static void ResetForTests();
};
