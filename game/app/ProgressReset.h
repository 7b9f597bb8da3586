#pragma once
// "Reset progress": the game as at its first start, for this player. It
// clears the catalogue's progress (which levels and worlds are open and
// complete, their stars and best moves), the mark of a world to celebrate,
// the daily puzzles' stars (and with them the days in a row), and the
// achievement progress the desktop's game service keeps, then commits. Everything else stays: the settings, the
// language, the audio switch, the rate prompt's answer, saved games, and the copies kept of anything that could not be
// read.
struct ProgressReset {
    // False when it could not be saved: with a store that cannot be read
    // nothing is reset; with one that does not save now (another game holds
    // the data folder) the progress is cleared for this run. Both logged.
    static bool Run();
};
