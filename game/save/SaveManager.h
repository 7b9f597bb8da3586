#pragma once
// The game's save store: named text values kept in memory, written on
// Commit as one text, encrypted, under "quadrelle" in the preference store,
// with the played time beside it under "playedTime".
//
// Text form: for every value in the order its name was first added,
// name + "%=%" + value + "%;%", nothing before, between or after; no
// escaping, so a name or value must not be empty nor hold "%;%" or "%=%".
//
// The encryption password is the setting "savePassword" (resources/
// settings.json, or QUADRELLE_SAVE_PASSWORD); it is never logged.
//
// A stored entry that cannot be read (wrong password, changed bytes, foreign
// data) is logged, copied to "quadrelle.unreadable-<hash>" and the store
// starts empty; the next Commit writes over the entry. A stored text with
// pieces that break the text form is copied the same way, and the pieces
// that read as a name and a value are used.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/save/SaveSettings.h"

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
    static void ResetForTests(std::function<Clock::time_point()> now = {});

    // Reads the stored text back the first time; later calls do nothing.
    void Init();
    bool IsReady() const { return _isReady; }

    // Called once when the store becomes ready, then cleared.
    std::function<void()> OnReady;

    std::string GetSave() const;
    // Replaces every value with those read from newSave.
    void SetSave(const std::string& newSave);

    // The value operations need Init to have run (std::logic_error before).
    void SaveVariable(const std::string& variable, const std::string& name);
    std::string LoadVariable(const std::string& name) const;
    bool VariableExist(const std::string& name) const;
    // The names in store order.
    std::vector<std::string> Names() const;

    // Writes both entries in one atomic batch when ready; restarts the
    // played-time stretch in every case. False when nothing was written
    // (not ready, or the write failed: logged, the values stay in memory).
    bool Commit();

    TimeSpan TotalPlayingTime() const;

    std::string fileName = "quadrelle";

private:
    SaveManager();

    struct Values {
        std::vector<std::pair<std::string, std::string>> entries;  // in first-added order
        std::unordered_map<std::string, size_t> index;
        void Set(const std::string& name, const std::string& value);
    };

    void InitComplet();
    // Reads text into out; false when a piece breaks the text form.
    static bool Parse(const std::string& text, Values& out);
    const Values& Checked() const;

    bool _isReady = false;
    std::optional<Values> _values;
    engine::SaveSettings settings;
    TimeSpan mPlayingTime{0};
    Clock::time_point mLoadedTime;
};
