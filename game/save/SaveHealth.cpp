/*
 * Keeps the outcome of the latest save attempt as a cause with a detail, and turns the cause into
 * words for the player. SetSaving and SetOff change that state and log when it changes. A message
 * is found by mapping the cause to its key and looking that up in the localisation table, with
 * built-in English behind it.
 */
#include "game/save/SaveHealth.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"

namespace {

const char* English(SaveHealth::Cause cause) {
    using C = SaveHealth::Cause;
    switch (cause) {
        case C::None: return "";
        case C::Locked: return "Another copy of Quadrelle is using your saved progress, so this one cannot save it.";
        case C::DiskFull: return "There is no space left to save your progress.";
        case C::NotWritable:
            return "Your progress cannot be saved: the game is not allowed to write to its data folder.";
        case C::Damaged: return "Your saved progress is damaged and cannot be saved right now.";
        case C::Other: return "Your progress could not be saved.";
    }
    return "";
}

}  // namespace

const char* SaveHealth::MessageKey(Cause cause) {
    switch (cause) {
        case Cause::None: return "";
        case Cause::Locked: return "saveOffLocked";
        case Cause::DiskFull: return "saveOffDiskFull";
        case Cause::NotWritable: return "saveOffNotWritable";
        case Cause::Damaged: return "saveOffDamaged";
        case Cause::Other: return "saveOffOther";
    }
    return "";
}

std::string SaveHealth::Message(Cause cause) {
    if (cause == Cause::None) return {};
    auto* table = engine::Localization::Instance();
    const char* key = MessageKey(cause);
    // A table that lacks the key falls back to English too, so an untranslated cause still reads
    // as a sentence.
    return table && table->HasKey(key) ? table->GetText(key) : English(cause);
}

SaveHealth::Cause SaveHealth::FromPrefs(engine::Prefs::Fault fault) {
    using F = engine::Prefs::Fault;
    switch (fault) {
        case F::Busy: return Cause::Locked;
        case F::DiskFull: return Cause::DiskFull;
        case F::NotWritable: return Cause::NotWritable;
        case F::Damaged: return Cause::Damaged;
        // None also ends up as Other: a failure for which the store names no fault must not read
        // as saving works.
        case F::None:
        case F::Other: break;
    }
    return Cause::Other;
}

void SaveHealth::SetSaving() {
    // Tested before cause_ is cleared, so this is logged only on the way back from a failure.
    if (!Saving()) engine::Log::Info("Saving works again");
    cause_ = Cause::None;
    detail_.clear();
}

void SaveHealth::SetOff(Cause cause, std::string detail) {
    // None would mean that saving works, so a failure reported with it becomes Other.
    if (cause == Cause::None) cause = Cause::Other;
    if (cause != cause_)
        engine::Log::Warning(std::string("The progress is not saved (") + MessageKey(cause) + "): " + detail);
    // The detail is replaced even when the cause is the same and nothing was logged.
    cause_ = cause;
    detail_ = std::move(detail);
}
