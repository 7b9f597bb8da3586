#pragma once
// Whether the game's progress is being saved, and if not, why: the one
// place the screens ask before they tell the player. The save store keeps
// it current: every Init and every Commit (and every value the store
// refuses) reports here, so no failed save goes unnoticed.
//
// The state is that of the latest attempt: a commit that lands after a
// failure makes it Saving again. The message key names a text of the
// localisation tables, written for players; Detail is the technical
// reason, for the log.
#include <string>

#include "engine/core/Prefs.h"

class SaveHealth {
public:
    enum class Cause {
        None,         // saving works
        Locked,       // another Quadrelle (or another program) holds the saved data
        DiskFull,     // no space left on the disk
        NotWritable,  // the data folder or the database cannot be written
        Damaged,      // the saved data is damaged
        Other,        // anything else (no password, a value the store refuses, ...)
    };

    bool Saving() const { return cause_ == Cause::None; }
    Cause Why() const { return cause_; }
    const std::string& Detail() const { return detail_; }

    // The localisation key of the player's message for a cause ("" for None).
    static const char* MessageKey(Cause cause);
    std::string MessageKey() const { return MessageKey(cause_); }
    // The player's message in the current language (English without a table);
    // empty while saving.
    std::string Message() const { return Message(cause_); }
    static std::string Message(Cause cause);
    // The cause a failure of the preference store stands for.
    static Cause FromPrefs(engine::Prefs::Fault fault);

    void SetSaving();
    // Logs once per change of cause, with the detail.
    void SetOff(Cause cause, std::string detail);

private:
    Cause cause_ = Cause::None;
    std::string detail_;
};
