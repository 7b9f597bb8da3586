#include "game/levelmanager/LevelConfigData.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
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

struct KeyValue {
    std::string key, value;
    bool cut = false;  // a second mark: the text from it on is not read
};

// The text before the first mark, and the text between the first and the
// second one; none without a mark.
std::optional<KeyValue> KeyAndValue(const std::string& piece, char mark) {
    size_t first = piece.find(mark);
    if (first == std::string::npos) return std::nullopt;
    size_t second = piece.find(mark, first + 1);
    std::string value = piece.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return KeyValue{piece.substr(0, first), std::move(value), second != std::string::npos};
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
        if (kv->cut) throw FormatError("the field '" + field + "' of the entry '" + text + "' holds a second '='");
        if (!fields.emplace(kv->key, kv->value).second)
            throw FormatError("the entry '" + text + "' holds the field '" + kv->key + "' twice");
        // Only a level's variables may hold separators, in their own structure below.
        bool structured = withVariables && kv->key == "variables";
        if (!LevelConfigData::IsStorable(kv->key) || (!structured && !LevelConfigData::IsStorable(kv->value)))
            throw FormatError("the field '" + field + "' of the entry '" + text + "' holds one of | : ; = %");
    }
    for (const char* required : {"ID", "lock", "complete"})
        if (!fields.count(required)) throw FormatError("the entry '" + text + "' has no '" + required + "' field");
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
            if (!LevelConfigData::CanHoldVariable(key, value))
                throw FormatError("the variable '" + pair + "' of the entry '" + text + "' cannot be read");
            if (!vars.emplace(key, value).second)
                throw FormatError("the entry '" + text + "' holds the variable '" + key + "' twice");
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

bool LevelConfigData::IsStorable(std::string_view text) {
    return text.find_first_of(kReservedCharacters) == std::string_view::npos;
}

bool LevelConfigData::CanHoldVariable(std::string_view key, std::string_view value) {
    auto fuses = [](std::string_view t) { return t == "-" || t == "$"; };
    return IsStorable(key) && IsStorable(value) && !value.empty() && !fuses(key) && !fuses(value);
}

std::string LevelConfigData::BuildSave() const {
    std::string s = std::string(keyConfig) + ":" + LevelManager::Config().ID + std::string(kSection);
    auto marker = [&](std::string_view key, const std::string* id) {
        if (!id) {
            auto kept = KeptMarkers.find(key);
            if (kept == KeptMarkers.end()) return;
            id = &kept->second;
        }
        s += std::string(key) + ":" + *id + std::string(kSection);
    };
    marker(keyLastCompleteLevel, LastCompleteLevel ? &LastCompleteLevel->ID() : nullptr);
    marker(keyLastUnlockLevel, LastUnlockLevel ? &LastUnlockLevel->ID() : nullptr);
    marker(keyLastPlayedLevel, LastPlayedLevel ? &LastPlayedLevel->ID() : nullptr);
    marker(keyLastCompleteGroup, LastCompleteGroup ? &LastCompleteGroup->ID() : nullptr);
    marker(keyLastUnlockGroup, LastUnlockGroup ? &LastUnlockGroup->ID() : nullptr);
    marker(keyLastPlayedGroup, LastPlayedGroup ? &LastPlayedGroup->ID() : nullptr);

    auto section = [&](std::string_view key, std::vector<std::string> entries) {
        if (entries.empty()) return;
        s += std::string(key) + ":";
        for (auto& e : entries) s += e + std::string(kEntry);
        s.resize(s.size() - kEntry.size());
        s += kSection;
    };
    std::vector<std::string> levels;
    for (auto& l : Levels) {
        std::string e = "ID=" + l->ID() + ";lock=" + Flag(l->Lock()) + ";complete=" + Flag(l->IsComplete());
        auto vars = l->Variables();
        if (!vars.empty()) {
            e += ";variables=";
            for (auto& [k, v] : vars) e += k + std::string(kKeyValue) + v + std::string(kPair);
            e.resize(e.size() - kPair.size());
        }
        levels.push_back(std::move(e));
    }
    levels.insert(levels.end(), KeptLevels.begin(), KeptLevels.end());
    section(keyLevel, std::move(levels));
    std::vector<std::string> groups;
    for (auto& g : Groups)
        groups.push_back("ID=" + g->ID() + ";lock=" + Flag(g->Lock()) + ";complete=" + Flag(g->IsComplete()));
    groups.insert(groups.end(), KeptGroups.begin(), KeptGroups.end());
    section(keyGroup, std::move(groups));
    for (auto& [key, value] : KeptSections) s += key + ":" + value + std::string(kSection);

    s.resize(s.size() - kSection.size());
    return s;
}

LevelConfigData::LoadReport LevelConfigData::LoadSave(const std::string& save, LevelConfig& config) {
    LoadReport report;
    auto skip = [&](const std::string& what) {
        engine::Log::Error("The progress text has a piece that cannot be read; it is skipped: " + what);
        report.unread.push_back(what);
    };

    std::map<std::string, std::string, std::less<>> sections;
    std::set<std::string, std::less<>> cut;  // keys whose piece held a second ':'
    for (auto& piece : Split(save, kSection)) {
        auto kv = KeyAndValue(piece, ':');
        if (!kv) {
            skip("the piece '" + piece + "' has no ':'");
            continue;
        }
        if (kv->cut) skip("the piece '" + piece + "' holds a second ':'; the text from it on is not read");
        if (!sections.emplace(kv->key, kv->value).second)
            skip("the key '" + kv->key + "' is there twice; the first one is read");
        else if (kv->cut)
            cut.insert(kv->key);
    }
    auto section = [&](std::string_view key) -> const std::string* {
        auto it = sections.find(key);
        return it == sections.end() ? nullptr : &it->second;
    };

    // Reads the entries of a list section; restore(entry) is called for each
    // that reads, and returns false when the catalogue does not have its ID.
    auto entries = [&](std::string_view key, bool withVariables, std::vector<std::string>& kept, auto restore) {
        const std::string* list = section(key);
        if (!list) return;
        for (auto& text : Split(*list, kEntry)) {
            std::optional<Entry> e;
            try {
                e = ReadEntry(text, withVariables);
            } catch (const FormatError& error) {
                skip(error.what());
                continue;
            }
            if (restore(*e)) continue;
            WarnUnknown(withVariables ? "level" : "group", e->id);
            bool held = std::any_of(kept.begin(), kept.end(),
                                    [&](const std::string& k) { return ReadEntry(k, withVariables).id == e->id; });
            if (!held) kept.push_back(text);
        }
    };
    entries(keyLevel, true, KeptLevels, [&](Entry& e) {
        LevelPtr level = LevelConfigExtension::FindLevelByID(config, e.id);
        if (!level) return false;
        level->_lock = e.lock;
        level->_isComplete = e.complete;
        if (e.variables) level->SetVariables(std::move(*e.variables));
        if (!HoldsID(Levels, level->ID())) Levels.push_back(level);
        return true;
    });
    entries(keyGroup, false, KeptGroups, [&](Entry& e) {
        GroupPtr group = FindGroupOrNull(config, e.id);
        if (!group) return false;
        group->_lock = e.lock;
        group->_isComplete = e.complete;
        if (!HoldsID(Groups, group->ID())) Groups.push_back(group);
        return true;
    });

    auto marker = [&](std::string_view key, auto& slot, auto find, const char* what) {
        const std::string* id = section(key);
        if (!id) return;
        if (!IsStorable(*id)) {
            skip("the marker '" + std::string(key) + "' names '" + *id + "', which holds one of | : ; = %");
            return;
        }
        slot = find(*id);
        if (slot) {
            KeptMarkers.erase(std::string(key));
            return;
        }
        WarnUnknown(what, *id);
        KeptMarkers.insert_or_assign(std::string(key), *id);
    };
    auto level = [&](const std::string& id) { return LevelConfigExtension::FindLevelByID(config, id); };
    auto group = [&](const std::string& id) { return FindGroupOrNull(config, id); };
    marker(keyLastCompleteLevel, LastCompleteLevel, level, "level");
    marker(keyLastUnlockLevel, LastUnlockLevel, level, "level");
    marker(keyLastPlayedLevel, LastPlayedLevel, level, "level");
    marker(keyLastCompleteGroup, LastCompleteGroup, group, "group");
    marker(keyLastUnlockGroup, LastUnlockGroup, group, "group");
    marker(keyLastPlayedGroup, LastPlayedGroup, group, "group");

    for (std::string_view known : {keyConfig, keyLevel, keyGroup, keyLastCompleteLevel, keyLastUnlockLevel,
                                   keyLastPlayedLevel, keyLastCompleteGroup, keyLastUnlockGroup, keyLastPlayedGroup})
        sections.erase(std::string(known));
    // A section this version does not know is kept when it can stand again
    // anywhere among the others: read whole, and no '|' at its edges.
    for (auto& [key, value] : sections) {
        std::string piece = key + ":" + value;
        if (cut.count(key)) continue;  // reported above
        if (piece.front() == '|' || piece.back() == '|') {
            skip("the piece '" + piece + "' cannot be kept: it starts or ends with '|'");
            continue;
        }
        KeptSections.insert_or_assign(key, value);
    }
    return report;
}

}  // namespace Tarn::LevelManager::Progress::Data
