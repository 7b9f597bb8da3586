#pragma once
// The game's save store: named text values kept in memory, written on
// Commit as one text (SaveText), encrypted, under "quadrelle" in the
// preference store, with the played time beside it under "playedTime".
//
// Nothing the store writes replaces an entry it has not read; what it does
// with an entry it cannot read, where the password comes from, and how two
// writers share a data folder are in docs/save-format.md. In the game
// (Sharing::Game) the first Init takes the data folder's lock
// (engine::DataFolderLock) for the rest of the process, or finds it taken
// and never commits; tools (Sharing::Tool) read without the lock and change
// the stored save only through StoreValue, which refuses while a game holds
// the lock.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ratio>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/save/SaveSettings.h"
#include "game/save/SaveHealth.h"

namespace engine {
class DataFolderLock;
}

class SaveManager {
public:
    using Clock = std::chrono::system_clock;
    using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;  // 100-nanosecond ticks

    static constexpr const char* kPlayedTimeKey = "playedTime";
    static constexpr const char* kPasswordSetting = "savePassword";
    static constexpr const char* kSettingsTag = "mySettingsTag";

    // The store, made on first use.
    static SaveManager& Instance();
    // Turns the store back into a new one (the same object, so holders of
    // it stay valid) that reads the time from now (empty: the system clock).
    // The data folder's lock is let go.
    static void ResetForTests(std::function<Clock::time_point()> now = {});
    ~SaveManager();

    enum class Sharing {
        Game,  // Init holds the data folder for the process; Commit writes
        Tool,  // Init only reads; changes go through StoreValue
    };
    // Set before the first Init.
    Sharing sharing = Sharing::Game;

    // Reads the stored text back the first time it succeeds; later calls do
    // nothing.
    void Init();
    bool IsReady() const { return _isReady; }
    // Whether Commit writes: ready, and holding the data folder.
    bool IsSaving() const { return _isReady && whyNotSaving_.empty(); }
    // Why the store does not save (empty while it does, or before Init).
    const std::string& WhyNotSaving() const { return whyNotSaving_; }
    // Whether the game's progress is being saved, and why not, for the
    // player: set by Init (in the game), by every Commit, and by a value
    // SaveVariable refuses (off until a commit with no value refused).
    const SaveHealth& Health() const { return health_; }

    // Called once when the store becomes ready, then cleared.
    std::function<void()> OnReady;

    std::string GetSave() const;
    // Replaces every value with those read from newSave.
    void SetSave(const std::string& newSave);

    // The value operations need Init to have run (std::logic_error before).
    // A name or value the text form cannot hold is refused
    // (std::invalid_argument, SaveText::Refusal says why).
    void SaveVariable(const std::string& variable, const std::string& name);
    std::string LoadVariable(const std::string& name) const;
    bool VariableExist(const std::string& name) const;
    // The names in store order.
    std::vector<std::string> Names() const;

    // Writes both entries in one atomic batch when the store saves; restarts
    // the played-time stretch in every case. False when nothing was written
    // (not ready, not saving, or the write failed: logged, the values stay in
    // memory).
    bool Commit();

    TimeSpan TotalPlayingTime() const;

    // For tools: in one write transaction, re-reads the stored text, sets
    // name to value and writes the text back; "playedTime" and the values in
    // memory are left alone. Refused, with nothing written, while a game
    // holds the data folder, when the stored entry does not read whole, or
    // when the text form cannot hold name or value.
    struct Change {
        bool done = false;
        std::string message;  // why not, when not done
    };
    Change StoreValue(const std::string& name, const std::string& value);

    std::string fileName = "quadrelle";

private:
    SaveManager();
    SaveManager(SaveManager&&) noexcept;
    SaveManager& operator=(SaveManager&&) noexcept;

    struct Values {
        std::vector<std::pair<std::string, std::string>> entries;  // in first-added order
        std::unordered_map<std::string, size_t> index;
        void Set(const std::string& name, const std::string& value);
    };

    // The library settings with the password; false (logged) without one.
    bool MakeSettings();
    void InitComplet();
    // Reads text into out; false when a piece breaks the text form.
    static bool Parse(const std::string& text, Values& out);
    const Values& Checked() const;
    // Shows the player a notice when saving is off for a cause not shown yet.
    void NoticeSavingOff();

    bool _isReady = false;
    std::optional<Values> _values;
    engine::SaveSettings settings;
    TimeSpan mPlayingTime{0};
    Clock::time_point mLoadedTime;
    std::unique_ptr<engine::DataFolderLock> lock_;
    std::string whyNotSaving_;
    bool anotherGame_ = false;  // the data folder's lock is another game's
    SaveHealth health_;
    std::set<SaveHealth::Cause> noticed_;  // causes the player was told of in this run
    std::string refused_;                  // a value refused since the last commit, why
};
