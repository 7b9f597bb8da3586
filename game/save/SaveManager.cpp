#include "game/save/SaveManager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveFile.h"

namespace {

constexpr std::string_view kPair = "%=%";
constexpr std::string_view kEnd = "%;%";

std::unique_ptr<SaveManager>& Slot() {
    static std::unique_ptr<SaveManager> instance;
    return instance;
}

std::function<SaveManager::Clock::time_point()>& ClockFn() {
    static std::function<SaveManager::Clock::time_point()> now;
    return now;
}

SaveManager::Clock::time_point Now() {
    auto& f = ClockFn();
    return f ? f() : SaveManager::Clock::now();
}

// The non-empty pieces of text between the separators.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(sep, start);
        size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) out.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + sep.size();
    }
    return out;
}

}  // namespace

SaveManager::SaveManager() : mLoadedTime(Now()) {}

SaveManager& SaveManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SaveManager());
    return *slot;
}

void SaveManager::ResetForTests(std::function<Clock::time_point()> now) {
    ClockFn() = std::move(now);
    if (auto& slot = Slot()) *slot = SaveManager();
}

void SaveManager::Values::Set(const std::string& name, const std::string& value) {
    if (auto it = index.find(name); it != index.end()) {
        entries[it->second].second = value;
        return;
    }
    index.emplace(name, entries.size());
    entries.emplace_back(name, value);
}

void SaveManager::Init() {
    if (_isReady) return;
    _values.emplace();
    settings = engine::SaveSettings{};
    settings.tag = kSettingsTag;
    settings.encrypt = true;
    settings.location = engine::SaveLocation::Prefs;
    auto password = engine::Settings::Get(kPasswordSetting);
    if (!password || password->empty())
        engine::Log::Error(std::string("No save password is set (setting '") + kPasswordSetting + "' or " +
                           engine::Settings::EnvironmentName(kPasswordSetting) + ")");
    settings.password = password.value_or("");
    InitComplet();
}

void SaveManager::InitComplet() {
    if (engine::SaveFile::Exists(fileName, settings)) {
        try {
            std::string text = engine::SaveFile::Load(fileName, settings);
            Values read;
            if (!Parse(text, read)) {
                std::string kept = engine::SaveFile::KeepCopy(fileName, settings);
                engine::Log::Error("The saved data has pieces without a name and a value, or a name twice; kept a copy as '" +
                                   kept + "' and read what could be read");
            }
            _values = std::move(read);
        } catch (const engine::SaveFileError& e) {
            std::string kept = engine::SaveFile::KeepCopy(fileName, settings);
            engine::Log::Error(std::string(e.what()) + "; kept a copy as '" + kept + "' and started with an empty save");
            _values.emplace();
        }
    }
    _isReady = true;
    if (OnReady) {
        auto ready = std::move(OnReady);
        OnReady = nullptr;
        ready();
    }
}

bool SaveManager::Parse(const std::string& text, Values& out) {
    bool clean = true;
    for (auto piece : Split(text, kEnd)) {
        auto parts = Split(piece, kPair);
        if (parts.size() < 2) {
            clean = false;
            continue;
        }
        std::string name(parts[0]);
        if (out.index.count(name)) clean = false;
        out.Set(name, std::string(parts[1]));
    }
    return clean;
}

const SaveManager::Values& SaveManager::Checked() const {
    if (!_values) throw std::logic_error("The save store is used before Init");
    return *_values;
}

std::string SaveManager::GetSave() const {
    std::string out;
    for (auto& [name, value] : Checked().entries) {
        out += name;
        out += kPair;
        out += value;
        out += kEnd;
    }
    return out;
}

void SaveManager::SetSave(const std::string& newSave) {
    Values read;
    Parse(newSave, read);
    _values = std::move(read);
}

void SaveManager::SaveVariable(const std::string& variable, const std::string& name) {
    Checked();
    _values->Set(name, variable);
}

std::string SaveManager::LoadVariable(const std::string& name) const {
    auto& v = Checked();
    auto it = v.index.find(name);
    return it == v.index.end() ? std::string() : v.entries[it->second].second;
}

bool SaveManager::VariableExist(const std::string& name) const { return Checked().index.count(name) > 0; }

std::vector<std::string> SaveManager::Names() const {
    std::vector<std::string> out;
    for (auto& e : Checked().entries) out.push_back(e.first);
    return out;
}

bool SaveManager::Commit() {
    float t = std::chrono::duration<float, std::milli>(TotalPlayingTime()).count();
    bool written = false;
    if (_isReady) {
        try {
            written = engine::Prefs::Atomic([&] {
                engine::SaveFile::Save(fileName, GetSave(), settings);
                engine::SaveFile::Save(kPlayedTimeKey, t, settings);
            });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The save could not be written: ") + e.what());
        }
        if (!written) engine::Log::Error("The save was not written; it stays in memory until the next commit");
    }
    mLoadedTime = Now();
    return written;
}

SaveManager::TimeSpan SaveManager::TotalPlayingTime() const {
    return mPlayingTime + std::chrono::duration_cast<TimeSpan>(Now() - mLoadedTime);
}
