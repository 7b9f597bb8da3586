#include "game/levelmanager/LevelConfigData.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"

namespace Tarn::LevelManager::Progress::Data {

using Groups::Group;
using Levels::Level;

namespace {

constexpr std::string_view kSection = "||";
constexpr std::string_view kEntry = "|-|";
constexpr std::string_view kPair = "|$|";
constexpr std::string_view kKeyValue = "|@|";

// A progress text that does not follow the format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const char* Flag(bool b) { return b ? "True" : "False"; }

// Every piece between separators, empty ones included.
std::vector<std::string> Split(const std::string& text, std::string_view sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

// The text before the first mark, and the text between the first and the
// second one; none without a mark.
std::optional<std::pair<std::string, std::string>> KeyAndValue(const std::string& piece, char mark) {
    size_t first = piece.find(mark);
    if (first == std::string::npos) return std::nullopt;
    size_t second = piece.find(mark, first + 1);
    std::string value = piece.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return std::make_pair(piece.substr(0, first), std::move(value));
}

// "True" or "False" in any letter case, blanks around allowed.
bool ReadFlag(const std::string& value, const std::string& entry) {
    size_t b = value.find_first_not_of(" \t\r\n\f\v");
    size_t e = value.find_last_not_of(" \t\r\n\f\v");
    std::string t = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    throw FormatError("the flag '" + value + "' of the entry '" + entry + "' is neither True nor False");
}

struct Entry {
    std::string id;
    bool lock = false;
    bool complete = false;
    std::optional<Levels::VariableMap> variables;
};

Entry ReadEntry(const std::string& text, bool withVariables) {
    std::map<std::string, std::string> fields;
    for (auto& field : Split(text, ";")) {
        auto kv = KeyAndValue(field, '=');
        if (!kv) throw FormatError("the field '" + field + "' of the entry '" + text + "' has no '='");
        if (!fields.emplace(kv->first, kv->second).second)
            throw FormatError("the entry '" + text + "' holds the field '" + kv->first + "' twice");
    }
    for (const char* required : {"ID", "lock", "complete"})
        if (!fields.count(required))
            throw FormatError("the entry '" + text + "' has no '" + required + "' field");
    Entry e;
    e.id = fields["ID"];
    e.lock = ReadFlag(fields["lock"], text);
    e.complete = ReadFlag(fields["complete"], text);
    if (auto it = fields.find("variables"); withVariables && it != fields.end()) {
        Levels::VariableMap vars;
        for (auto& pair : Split(it->second, kPair)) {
            size_t at = pair.find(kKeyValue);
            if (at == std::string::npos)
                throw FormatError("the variable '" + pair + "' of the entry '" + text + "' has no '|@|'");
            std::string key = pair.substr(0, at), value = pair.substr(at + kKeyValue.size());
            if (value.empty() || !LevelConfigData::IsStorable(key) || !LevelConfigData::IsStorable(value))
                throw FormatError("the variable '" + pair + "' of the entry '" + text + "' cannot be read");
            vars[key] = value;
        }
        e.variables = std::move(vars);
    }
    return e;
}

GroupPtr FindGroupOrNull(const LevelConfig& config, const std::string& id) {
    for (auto& g : config.Groups())
        if (g->ID() == id) return g;
    return nullptr;
}

template <class T>
bool HoldsID(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<T>& x) { return x->ID() == id; });
}

void WarnUnknown(const char* what, const std::string& id) {
    engine::Log::Warning(std::string("The progress text names the ") + what + " '" + id +
                         "', which the catalogue does not have; it is skipped.");
}

}  // namespace

bool LevelConfigData::IsStorable(std::string_view text) { return text.find_first_of("|:;=%") == std::string_view::npos; }

std::string LevelConfigData::BuildSave() const {
    std::string s = std::string(keyConfig) + ":" + LevelManager::Config().ID + std::string(kSection);
    auto marker = [&](std::string_view key, const std::string* id) {
        if (id) s += std::string(key) + ":" + *id + std::string(kSection);
    };
    marker(keyLastCompleteLevel, LastCompleteLevel ? &LastCompleteLevel->ID() : nullptr);
    marker(keyLastUnlockLevel, LastUnlockLevel ? &LastUnlockLevel->ID() : nullptr);
    marker(keyLastPlayedLevel, LastPlayedLevel ? &LastPlayedLevel->ID() : nullptr);
    marker(keyLastCompleteGroup, LastCompleteGroup ? &LastCompleteGroup->ID() : nullptr);
    marker(keyLastUnlockGroup, LastUnlockGroup ? &LastUnlockGroup->ID() : nullptr);
    marker(keyLastPlayedGroup, LastPlayedGroup ? &LastPlayedGroup->ID() : nullptr);
    if (!Levels.empty()) {
        s += std::string(keyLevel) + ":";
        for (auto& l : Levels) {
            s += "ID=" + l->ID() + ";lock=" + Flag(l->Lock()) + ";complete=" + Flag(l->IsComplete());
            auto vars = l->Variables();
            if (!vars.empty()) {
                s += ";variables=";
                for (auto& [k, v] : vars) s += k + std::string(kKeyValue) + v + std::string(kPair);
                s.resize(s.size() - kPair.size());
            }
            s += kEntry;
        }
        s.resize(s.size() - kEntry.size());
        s += kSection;
    }
    if (!Groups.empty()) {
        s += std::string(keyGroup) + ":";
        for (auto& g : Groups)
            s += "ID=" + g->ID() + ";lock=" + Flag(g->Lock()) + ";complete=" + Flag(g->IsComplete()) +
                 std::string(kEntry);
        s.resize(s.size() - kEntry.size());
        s += kSection;
    }
    s.resize(s.size() - kSection.size());
    return s;
}

void LevelConfigData::LoadSave(const std::string& save, LevelConfig& config) {
    try {
        std::map<std::string, std::string> sections;
        for (auto& piece : Split(save, kSection)) {
            auto kv = KeyAndValue(piece, ':');
            if (!kv) throw FormatError("the piece '" + piece + "' has no ':'");
            if (!sections.emplace(kv->first, kv->second).second)
                throw FormatError("the key '" + kv->first + "' is there twice");
        }
        auto section = [&](std::string_view key) -> const std::string* {
            auto it = sections.find(std::string(key));
            return it == sections.end() ? nullptr : &it->second;
        };

        if (const std::string* levels = section(keyLevel)) {
            for (auto& text : Split(*levels, kEntry)) {
                Entry e = ReadEntry(text, true);
                LevelPtr level = LevelConfigExtension::FindLevelByID(config, e.id);
                if (!level) {
                    WarnUnknown("level", e.id);
                    continue;
                }
                level->_lock = e.lock;
                level->_isComplete = e.complete;
                if (e.variables) level->SetVariables(std::move(*e.variables));
                if (!HoldsID(Levels, level->ID())) Levels.push_back(level);
            }
        }
        if (const std::string* groups = section(keyGroup)) {
            for (auto& text : Split(*groups, kEntry)) {
                Entry e = ReadEntry(text, false);
                GroupPtr group = FindGroupOrNull(config, e.id);
                if (!group) {
                    WarnUnknown("group", e.id);
                    continue;
                }
                group->_lock = e.lock;
                group->_isComplete = e.complete;
                if (!HoldsID(Groups, group->ID())) Groups.push_back(group);
            }
        }

        auto levelMarker = [&](std::string_view key, LevelPtr& marker) {
            const std::string* id = section(key);
            if (!id) return;
            marker = LevelConfigExtension::FindLevelByID(config, *id);
            if (!marker) WarnUnknown("level", *id);
        };
        auto groupMarker = [&](std::string_view key, GroupPtr& marker) {
            const std::string* id = section(key);
            if (!id) return;
            marker = FindGroupOrNull(config, *id);
            if (!marker) WarnUnknown("group", *id);
        };
        levelMarker(keyLastCompleteLevel, LastCompleteLevel);
        levelMarker(keyLastUnlockLevel, LastUnlockLevel);
        levelMarker(keyLastPlayedLevel, LastPlayedLevel);
        groupMarker(keyLastCompleteGroup, LastCompleteGroup);
        groupMarker(keyLastUnlockGroup, LastUnlockGroup);
        groupMarker(keyLastPlayedGroup, LastPlayedGroup);
    } catch (const FormatError& e) {
        engine::Log::Error(std::string("The progress text cannot be read further: ") + e.what());
    }
}

}  // namespace Tarn::LevelManager::Progress::Data
