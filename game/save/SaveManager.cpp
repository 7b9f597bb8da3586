/*
 * Holds the save as ordered name and value pairs in memory, reads them from the preference store
 * in Init and writes the whole set back on each Commit. Until a read succeeds _isReady stays
 * false, and Commit then writes nothing over the stored entry. Outcomes go to health_, from which
 * NoticeSavingOff tells the player. A game keeps the data folder lock once it has it, which is how
 * StoreValue, the route for tools, knows that it must refuse.
 */
#include "game/save/SaveManager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/save/DataFolderLock.h"
#include "engine/save/SaveFile.h"
#include "engine/text/Localization.h"
#include "game/save/SaveText.h"

namespace {

using engine::DataFolderLock;
using engine::SaveFileError;

// Kept apart from Instance() so that ResetForTests can see whether a store exists without making
// one.
std::unique_ptr<SaveManager>& Slot() {
    static std::unique_ptr<SaveManager> instance;
    return instance;
}

// An empty function means the real clock. It lives outside the store because the constructor
// already asks for the time.
std::function<SaveManager::Clock::time_point()>& ClockFn() {
    static std::function<SaveManager::Clock::time_point()> now;
    return now;
}

SaveManager::Clock::time_point Now() {
    auto& f = ClockFn();
    return f ? f() : SaveManager::Clock::now();
}

// The text of key in the current language, or the English one.
std::string Text(const char* key, const char* english) {
    auto* table = engine::Localization::Instance();
    return table && table->HasKey(key) ? table->GetText(key) : english;
}

}  // namespace

SaveManager::SaveManager() : mLoadedTime(Now()) {}
SaveManager::SaveManager(SaveManager&&) noexcept = default;
SaveManager& SaveManager::operator=(SaveManager&&) noexcept = default;
SaveManager::~SaveManager() = default;

SaveManager& SaveManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SaveManager());
    return *slot;
}

void SaveManager::ResetForTests(std::function<Clock::time_point()> now) {
    // The clock goes in first, as the fresh store takes its mLoadedTime from it. The store is then
    // replaced in place, so references handed out by Instance() stay valid.
    ClockFn() = std::move(now);
    if (auto& slot = Slot()) *slot = SaveManager();
}

// A name already present keeps its place and takes the new value, so entries stay in order of
// first appearance. index holds each name's position in entries, so removing or reordering entries
// would require rebuilding it.
void SaveManager::Values::Set(const std::string& name, const std::string& value) {
    if (auto it = index.find(name); it != index.end()) {
        entries[it->second].second = value;
        return;
    }
    // Taken before the new entry is added, size() is the position it is about to get: 0 for the
    // first.
    index.emplace(name, entries.size());
    entries.emplace_back(name, value);
}

// Rebuilds the settings from scratch on each call. False means there is no password, and the
// callers then neither read nor write.
bool SaveManager::MakeSettings() {
    settings = engine::SaveSettings{};
    settings.tag = kSettingsTag;
    settings.encrypt = true;
    settings.location = engine::SaveLocation::Prefs;
    auto password = engine::Settings::Get(kPasswordSetting);
    if (!password || password->empty()) {
        // An empty password would write a save that a normal run cannot read.
        engine::Log::Error(std::string("No save password is set (setting '") + kPasswordSetting + "' or " +
                           engine::Settings::EnvironmentName(kPasswordSetting) +
                           "); the save is neither read nor written");
        return false;
    }
    settings.password = *password;
    return true;
}

// Does nothing once the store is ready; after a failure it may be called again and tries anew. The
// empty values are put in place first, so the game can go on setting and reading variables in
// memory while saving is off.
void SaveManager::Init() {
    if (_isReady) return;
    _values.emplace();
    if (!MakeSettings()) {
        health_.SetOff(SaveHealth::Cause::Other, "no save password is set");
        NoticeSavingOff();
        return;
    }
    InitComplet();
}

// Reads into a local and moves it into _values only at the end. Failed leaves the store not ready,
// Empty starts with no values, and Values takes what could be read, perhaps after a copy of a
// flawed save was put aside.
void SaveManager::InitComplet() {
    enum class Read { Failed, Empty, Values } outcome = Read::Failed;
    Values read;
    bool copied = false;  // an unreadable entry was copied aside in this transaction
    // Set by the first line of the callback, so it stays false if the store never ran it.
    bool began = false;
    // Tools only read: what cannot be read is reported, and the game keeps
    // the copy of it at its next start.
    const bool mayCopy = sharing == Sharing::Game;
    // Cleared so that LastFailure() further down speaks of this read.
    engine::Prefs::ClearFailure();
    auto readStored = [&] {
        began = true;
        // A lock already held from an earlier Init is kept and not asked for again. A busy or
        // failed lock does not stop the read: the game plays on with the stored values, and the
        // reason left in whyNotSaving_ makes Commit skip the write.
        if (sharing == Sharing::Game && !lock_) {
            auto attempt = DataFolderLock::TryAcquire(engine::Prefs::Folder());
            lock_ = std::move(attempt.lock);
            anotherGame_ = attempt.outcome == DataFolderLock::Outcome::Busy;
            if (anotherGame_)
                whyNotSaving_ = "another Quadrelle is running on this data folder (" + attempt.why + ")";
            else if (attempt.outcome == DataFolderLock::Outcome::Failed)
                whyNotSaving_ = "the data folder could not be locked (" + attempt.why + ")";
            else
                whyNotSaving_.clear();
        } else if (sharing == Sharing::Tool) {
            // Being non-empty, this keeps Commit from writing in a tool as well.
            whyNotSaving_ = "tools change the save with StoreValue";
        }
        try {
            std::string text = engine::SaveFile::Load(fileName, settings);
            // Parse fills read even when it returns false, so the entries that were readable are
            // still used.
            if (!Parse(text, read)) {
                if (!mayCopy) {
                    engine::Log::Error(
                        "The saved data has pieces without a name and a value, or a name twice; read what could be "
                        "read (the game keeps a copy of the whole when it starts)");
                    outcome = Read::Values;
                    return true;
                }
                std::string copy = engine::SaveFile::KeepCopy(fileName, settings);
                // outcome is still Failed here. Going on without a copy would let the next commit
                // overwrite the pieces that did not parse.
                if (copy.empty()) return false;
                copied = true;
                engine::Log::Error(
                    "The saved data has pieces without a name and a value, or a name twice; kept a copy as '" + copy +
                    "' and read what could be read");
            }
            outcome = Read::Values;
        } catch (const SaveFileError& e) {
            // Nothing stored is the normal first start: an empty save, with no copy to keep and no
            // error to log.
            if (e.reason() == SaveFileError::Reason::Missing) {
                outcome = Read::Empty;
                return true;
            }
            // For these two reasons no copy is tried and no empty save takes over; outcome stays
            // Failed, so a later commit cannot replace the entry.
            if (e.reason() == SaveFileError::Reason::StoreUnreadable ||
                e.reason() == SaveFileError::Reason::KeyDerivationFailed) {
                engine::Log::Error(std::string(e.what()) + "; the save stays unread and nothing is written over it");
                return false;
            }
            if (!mayCopy) {
                engine::Log::Error(std::string(e.what()) + "; the game keeps a copy of it when it starts");
                return false;
            }
            std::string copy = engine::SaveFile::KeepCopy(fileName, settings);
            if (copy.empty()) {
                engine::Log::Error(std::string(e.what()) +
                                   "; no copy of it could be kept, so nothing is written over it");
                return false;
            }
            copied = true;
            engine::Log::Error(std::string(e.what()) + "; kept a copy as '" + copy +
                               "' and started with an empty save");
            outcome = Read::Empty;
        }
        return true;
    };
    // In the game, inside the write lock: a tool that is changing the save
    // finishes first, so what is read here is what the next Commit may write
    // over.
    bool kept = mayCopy ? engine::Prefs::Transaction(readStored) : readStored();
    if (!began) engine::Log::Error("The save could not be read: the preference store did not answer");
    // A copy made in a transaction that was not kept cannot be relied on, so starting from these
    // values would put the only original at risk at the next commit.
    if (!kept && copied) {
        engine::Log::Error("The copy of the unreadable save was not kept; the save stays unread");
        outcome = Read::Failed;
    }
    if (outcome == Read::Failed) {
        // Not ready: nothing is committed over an entry that was never read.
        // The next Init tries again.
        _values.emplace();
        // A fault named by the store explains the failure best; without one the entry itself is
        // reported as damaged.
        const auto& failure = engine::Prefs::LastFailure();
        if (failure.fault != engine::Prefs::Fault::None)
            health_.SetOff(SaveHealth::FromPrefs(failure.fault), "the save could not be read: " + failure.detail);
        else
            health_.SetOff(SaveHealth::Cause::Damaged, "the stored save cannot be read and no copy of it was kept");
        NoticeSavingOff();
        return;
    }
    _values = outcome == Read::Values ? std::move(read) : Values{};
    _isReady = true;
    // Another running game counts as Locked, and a folder that could not be locked for another
    // reason as NotWritable. Tools leave the health as it was.
    if (sharing == Sharing::Game) {
        if (anotherGame_)
            health_.SetOff(SaveHealth::Cause::Locked, whyNotSaving_);
        else if (!whyNotSaving_.empty())
            health_.SetOff(SaveHealth::Cause::NotWritable, whyNotSaving_);
        else
            health_.SetSaving();
    }
    if (!whyNotSaving_.empty() && sharing == Sharing::Game)
        engine::Log::Warning("This game does not save: " + whyNotSaving_);
    NoticeSavingOff();
    if (OnReady) {
        // Moved out and cleared before the call, so it runs once, and a new OnReady set from
        // inside the callback is not wiped.
        auto ready = std::move(OnReady);
        OnReady = nullptr;
        ready();
    }
}

void SaveManager::NoticeSavingOff() {
    // Once per cause in a run, over the game: the player knows their wins are
    // not kept, and is not told again at every move.
    if (sharing != Sharing::Game || health_.Saving() || !engine::World::CurrentOrNull()) return;
    const auto cause = health_.Why();
    // insert gives false for a cause already noticed. The mark is made only after the check for a
    // world above, so a cause met before a world exists can still be shown later.
    if (!noticed_.insert(cause).second) return;
    // Locked can also come from a busy preference store, so the text about a second copy of the
    // game needs the folder lock's own finding.
    const std::string message = anotherGame_ && cause == SaveHealth::Cause::Locked
                                    ? Text("saveInUseMessage",
                                           "Quadrelle is already running with the same saved data. You can play here, "
                                           "but this window will not save your progress.")
                                    : health_.Message();
    engine::Dialogs::ShowMessage(Text("saveInUseTitle", "Progress is not saved"), message, Text("saveInUseOk", "OK"));
}

// Returns false if a piece was flawed or a name came twice, yet out still gets every entry that
// was read. The last value of a repeated name wins at the first position: a=1, b=2, a=3 becomes
// a=3, b=2.
bool SaveManager::Parse(const std::string& text, Values& out) {
    auto read = SaveText::Parse(text);
    bool clean = read.flaws == 0;
    for (auto& [name, value] : read.entries) {
        if (out.index.count(name)) clean = false;
        out.Set(name, value);
    }
    return clean;
}

// Tells only whether values are held, not whether they were read: after a failed Init they are
// there but empty.
const SaveManager::Values& SaveManager::Checked() const {
    if (!_values) throw std::logic_error("The save store is used before Init");
    return *_values;
}

std::string SaveManager::GetSave() const { return SaveText::Build(Checked().entries); }

// Replaces the whole set in memory: names absent from newSave are gone, and nothing is stored
// until the next Commit.
void SaveManager::SetSave(const std::string& newSave) {
    Values read;
    Parse(newSave, read);
    _values = std::move(read);
}

void SaveManager::SaveVariable(const std::string& variable, const std::string& name) {
    // Called for its throw alone, so a use before Init fails before any refusal is recorded.
    Checked();
    if (std::string why = SaveText::Refusal(name, variable); !why.empty()) {
        // The caller goes on without it; until a commit without such a loss
        // the player is told the progress is not saved.
        refused_ = "the value '" + name + "' was refused: " + why;
        health_.SetOff(SaveHealth::Cause::Other, refused_);
        NoticeSavingOff();
        throw std::invalid_argument("The save store cannot keep '" + name + "' = '" + variable + "': " + why);
    }
    _values->Set(name, variable);
}

std::string SaveManager::LoadVariable(const std::string& name) const {
    auto& v = Checked();
    auto it = v.index.find(name);
    // A missing name gives an empty string, not an error; VariableExist tells whether it is there.
    return it == v.index.end() ? std::string() : v.entries[it->second].second;
}

bool SaveManager::VariableExist(const std::string& name) const { return Checked().index.count(name) > 0; }

std::vector<std::string> SaveManager::Names() const {
    std::vector<std::string> out;
    for (auto& e : Checked().entries) out.push_back(e.first);
    return out;
}

// Writes the values and the played time, and returns true only if that write went through. When
// the store is not ready or may not save, the write is skipped, but the player may still be given
// the notice.
bool SaveManager::Commit() {
    float t = std::chrono::duration<float, std::milli>(TotalPlayingTime()).count();
    bool written = false;
    if (!_isReady) {
        // A cause already found, such as by a failed Init, says more than this one and is left
        // alone.
        if (health_.Saving()) health_.SetOff(SaveHealth::Cause::Other, "the save store has not been read");
    } else if (!whyNotSaving_.empty()) {
        engine::Log::Warning("Not saved: " + whyNotSaving_);
    } else {
        std::string why;
        engine::Prefs::ClearFailure();
        try {
            // Both entries go into one atomic step, so the stored time belongs to the stored
            // values.
            written = engine::Prefs::Atomic([&] {
                engine::SaveFile::Save(fileName, GetSave(), settings);
                engine::SaveFile::Save(kPlayedTimeKey, t, settings);
            });
        } catch (const std::exception& e) {
            why = e.what();
            engine::Log::Error(std::string("The save could not be written: ") + e.what());
        }
        // A write that went through still lacks any value refused since the last attempt, so
        // health stays off for this commit. refused_ is cleared below, and the next commit without
        // a refusal reports that saving works.
        if (written && refused_.empty()) {
            health_.SetSaving();
        } else if (written) {
            health_.SetOff(SaveHealth::Cause::Other, refused_);
        } else {
            engine::Log::Error("The save was not written; it stays in memory until the next commit");
            // The store's own fault comes first; without one, the text of the exception, if there
            // was any, gives the reason.
            const auto& failure = engine::Prefs::LastFailure();
            if (failure.fault != engine::Prefs::Fault::None)
                health_.SetOff(SaveHealth::FromPrefs(failure.fault), "the save was not written: " + failure.detail);
            else
                health_.SetOff(SaveHealth::Cause::Other,
                               "the save was not written" + (why.empty() ? std::string() : ": " + why));
        }
        refused_.clear();
    }
    NoticeSavingOff();
    mLoadedTime = Now();
    return written;
}

SaveManager::TimeSpan SaveManager::TotalPlayingTime() const {
    return mPlayingTime + std::chrono::duration_cast<TimeSpan>(Now() - mLoadedTime);
}

// Changes one value in the stored save and leaves the values in memory alone. Load, change and
// write happen inside one transaction, so no other writer can slip in between, and the callback
// returns false to have nothing kept. The result carries a message whenever done is false.
SaveManager::Change SaveManager::StoreValue(const std::string& name, const std::string& value) {
    Change change;
    change.message = SaveText::Refusal(name, value);
    if (!change.message.empty()) return change;
    if (!MakeSettings()) {
        change.message = "no save password is set";
        return change;
    }
    bool began = false;
    bool kept = engine::Prefs::Transaction([&] {
        began = true;
        // Checked inside the write lock and let go before the commit: a game
        // that starts meanwhile reads inside its own write lock, so it waits
        // for this commit and then reads the changed save.
        auto attempt = DataFolderLock::TryAcquire(engine::Prefs::Folder());
        if (attempt.outcome == DataFolderLock::Outcome::Busy) {
            change.message = "the game is running and holds the save (" + attempt.why +
                             "); close it and try again, nothing was changed";
            return false;
        }
        if (attempt.outcome == DataFolderLock::Outcome::Failed) {
            change.message = attempt.why;
            return false;
        }
        Values current;
        try {
            if (!Parse(engine::SaveFile::Load(fileName, settings), current)) {
                change.message =
                    "the stored save has pieces that do not read; nothing was changed (the game keeps a "
                    "copy of them when it starts)";
                return false;
            }
        } catch (const SaveFileError& e) {
            // A missing save is no obstacle: current stays empty and the new value becomes its
            // first entry.
            if (e.reason() != SaveFileError::Reason::Missing) {
                change.message = std::string(e.what()) + "; nothing was changed";
                return false;
            }
        }
        current.Set(name, value);
        if (!engine::SaveFile::Save(fileName, SaveText::Build(current.entries), settings)) {
            change.message = "the value could not be written";
            return false;
        }
        return true;
    });
    change.done = kept;
    // No message at this point means that the callback either never ran or did its part and the
    // transaction was still not kept; began tells the two apart.
    if (!kept && change.message.empty())
        change.message = began ? "the value could not be written" : "the preference store did not answer";
    return change;
}
