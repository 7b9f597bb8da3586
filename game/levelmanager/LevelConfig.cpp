/*
 * Holds the catalogue's groups and levels, opens the next entry when one is unlocked or completed,
 * and reads a catalogue from JSON. The level and group setters report events here, and
 * UnlockNextLevel or UnlockNextGroup acts only when the configured behaviour names that event.
 * Opened entries are changed directly and then recorded in the level manager's progress. Reading
 * goes from LoadFromFile to FromJson and down through ReadGroup and ReadLevel, with Reader
 * checking the fields and throwing errors that name the source and the field.
 */
#include "game/levelmanager/LevelConfig.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/content/AssetReader.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"

namespace Tarn::LevelManager {

using Groups::Group;
using Levels::Level;
using Levels::LevelType;
using json = nlohmann::json;

LevelConfig::LevelConfig(std::string id, std::vector<GroupPtr> groups, UnlockNextBehaviour levelBehaviour,
                         std::int32_t behaviourType, UnlockNextBehaviour groupBehaviour, std::string loadingTemplate,
                         bool isActive)
    : ID(std::move(id)),
      LoadingTemplate(std::move(loadingTemplate)),
      _isActive(isActive),
      _groups(std::move(groups)),
      _levelBehaviour(levelBehaviour),
      _behaviourType(behaviourType),
      _groupBehaviour(groupBehaviour) {}

// Turning one catalogue on turns the others in the folder off. Turning it off leaves the rest
// alone, so none may be active afterwards.
void LevelConfig::SetIsActive(bool value) {
    _isActive = value;
    if (value) DeactiveOthers();
}

void LevelConfig::DeactiveOthers() {
    // Told apart by address, not by ID: a deep copy counts the catalogue it was made from as
    // another one.
    for (auto& other : engine::Resources::LoadAll<LevelConfig>(kFolder))
        if (other.get() != this) other->_isActive = false;
}

std::shared_ptr<LevelConfig> LevelConfig::FindActive() {
    // The first active catalogue in LoadAll's order wins. A copy is handed out so that locks and
    // completion changed through it do not alter the loaded resource. Null when none is active.
    for (auto& config : engine::Resources::LoadAll<LevelConfig>(kFolder))
        if (config->IsActive()) return config->DeepCopy();
    return nullptr;
}

std::shared_ptr<LevelConfig> LevelConfig::DeepCopy() const {
    std::vector<GroupPtr> groups;
    for (auto& g : _groups) groups.push_back(g->Clone());
    return std::make_shared<LevelConfig>(ID, std::move(groups), _levelBehaviour, _behaviourType, _groupBehaviour,
                                         LoadingTemplate, _isActive);
}

// Without a group, the level goes into the first one. The duplicate test covers the target group
// alone and compares objects, so a level may also stand in another group, and a second object with
// the same ID is accepted.
void LevelConfig::AddLevel(const LevelPtr& newLevel, const GroupPtr& group) {
    if (!newLevel) throw std::invalid_argument("AddLevel was given no level");
    GroupPtr target = group;
    if (!target) {
        if (_groups.empty())
            throw std::logic_error("The catalogue has no group to add the level (" + newLevel->Name() + ") to");
        target = _groups.front();
    }
    if (target->HasLevel(newLevel)) {
        engine::Log::Error("The level (" + newLevel->Name() + ") already exist in the group (" + target->Name() + ")");
        return;
    }
    target->AddLevel(newLevel);
}

// Stops at the first group holding this object, so a level listed in two groups stays in the
// second.
void LevelConfig::RemoveLevel(const LevelPtr& oldLevel) {
    if (!oldLevel) throw std::invalid_argument("RemoveLevel was given no level");
    for (auto& g : _groups) {
        if (g->HasLevel(oldLevel)) {
            g->RemoveLevel(oldLevel);
            return;
        }
    }
    engine::Log::Error("The level (" + oldLevel->Name() + ") wasn't found.");
}

// Matches the level's Name, and walks on after a match because hasMany must tell one from several.
// Two matches give the first and true; no match gives null and false.
LevelPtr LevelConfig::FindFirstForScene(const std::string& levelName, bool& hasMany) const {
    LevelPtr first;
    int found = 0;
    for (auto& g : _groups)
        for (auto& l : g->Levels())
            if (l->Name() == levelName) {
                if (!first) first = l;
                ++found;
            }
    hasMany = found > 1;
    return first;
}

void LevelConfig::OnLevelUnlock(const LevelPtr& level) {
    UnlockNextLevel(level, UnlockNextBehaviour::ON_BEFORE_UNLOCK);
}

void LevelConfig::OnLevelComplete(const LevelPtr& level) {
    UnlockNextLevel(level, UnlockNextBehaviour::ON_BEFORE_COMPLETE);
}

void LevelConfig::OnGroupUnlock(const GroupPtr& group) {
    UnlockNextGroup(group, UnlockNextBehaviour::ON_BEFORE_UNLOCK);
}

void LevelConfig::OnGroupComplete(const GroupPtr& group) {
    UnlockNextGroup(group, UnlockNextBehaviour::ON_BEFORE_COMPLETE);
}

void LevelConfig::UnlockNextLevel(const LevelPtr& level, UnlockNextBehaviour rule) {
    // Each event brings its own rule value: under ON_BEFORE_COMPLETE an unlock ends here and a
    // completion goes on. NEVER matches neither.
    if (_levelBehaviour != rule) return;
    const auto type = static_cast<std::int32_t>(level->Type());
    // _behaviourType is a mask with one bit per level type. LEVEL is number 1, so its bit is 1 <<
    // 1 = 2: masks 2 and 3 include it, mask 1 does not. The range test comes first because
    // shifting by a negative count, or by 32 and more, is undefined.
    if (type < 0 || type > 30 || (_behaviourType & (1 << type)) == 0) return;
    LevelPtr next = LevelConfigExtension::FindNextLevel(*this, level, level->Type());
    if (!next) return;
    // Directly: the next level's own setter and rule do not run, so unlocking never cascades.
    next->_lock = false;
    // Writing the field directly skips the setter's recording, so the progress is told here.
    LevelManager::LevelProgress().SetUnlockLevel(next);
}

// Applies the completion rule to levels that are already complete, for a progress where the
// follower of one is still locked. Opening a level does not complete it, so each complete level
// opens one step at most. With four levels of one type in a row, 1 and 2 complete and the others
// locked, 3 opens and 4 stays locked.
void LevelConfig::OpenAfterCompleteLevels() {
    if (_levelBehaviour != UnlockNextBehaviour::ON_BEFORE_COMPLETE) return;
    for (const auto& group : _groups)
        for (const auto& level : group->Levels()) {
            if (!level->IsComplete()) continue;
            LevelPtr next = LevelConfigExtension::FindNextLevel(*this, level, level->Type());
            // Followers that are already open are passed over, so calling this again does not
            // record or log them again.
            if (!next || !next->Lock()) continue;
            UnlockNextLevel(level, UnlockNextBehaviour::ON_BEFORE_COMPLETE);
            if (next->Lock()) continue;  // the rule leaves this type alone
            engine::Log::Info("The progress opens " + next->Name() + ", which follows the complete " + level->Name());
            GroupPtr holder = LevelConfigExtension::FindGroup(*this, next);
            // An open level in a locked group would leave the two at odds, so the group opens too.
            // The direct write keeps the group rule from opening yet another group.
            if (holder && holder->Lock()) {
                holder->_lock = false;
                LevelManager::LevelProgress().SetUnlockGroup(holder);
            }
        }
}

void LevelConfig::UnlockNextGroup(const GroupPtr& group, UnlockNextBehaviour rule) {
    if (_groupBehaviour != rule) return;
    // Index is taken as the group's position in _groups, so the numbers must follow the list's
    // order: Index 2 opens _groups[3]. Widening before the addition keeps the largest 32-bit index
    // from overflowing. The last group has no follower, and nothing happens.
    const long long n = static_cast<long long>(group->Index()) + 1;
    if (n < 0 || n >= static_cast<long long>(_groups.size())) return;
    const GroupPtr& next = _groups[static_cast<size_t>(n)];
    // Under ON_BEFORE_UNLOCK, SetLock(false) here would run this rule again for the next group,
    // and so on down the list.
    next->_lock = false;
    LevelManager::LevelProgress().SetUnlockGroup(next);
}

// ---------------------------------------------------------------------------
// The asset file.

namespace {

// Reads typed fields out of JSON objects. A missing field takes its default, while one that is
// present with the wrong type throws, and null counts as a wrong type.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Being noreturn lets Enum end on this call without returning a value.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw std::runtime_error(source_ + ": field '" + field + "': " + what);
    }

    // Must run before an object's fields are read. On a value that is not an object, find finds
    // nothing, and every field would quietly take its default; a misspelt key would be lost in the
    // same way.
    void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> known) const {
        if (!obj.is_object()) Fail(where.empty() ? "(top)" : where, "expected an object");
        std::set<std::string> allowed(known.begin(), known.end());
        for (auto& [key, value] : obj.items())
            if (!allowed.count(key)) Fail(Join(where, key), "unknown field");
    }

    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

    std::string String(const json& obj, const std::string& where, const char* key, const std::string& def = {}) const {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (!it->is_string()) Fail(Join(where, key), "expected a text");
        return it->get<std::string>();
    }

    bool Bool(const json& obj, const std::string& where, const char* key, bool def) const {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (!it->is_boolean()) Fail(Join(where, key), "expected true or false");
        return it->get<bool>();
    }

    std::int32_t Int(const json& obj, const std::string& where, const char* key, std::int32_t def) const {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (!it->is_number_integer()) Fail(Join(where, key), "expected a whole number");
        // Checked before the cast, which would turn a number beyond 32 bits into a different one.
        if (!AssetReader::FitsInt32(*it)) Fail(Join(where, key), "out of range");
        return static_cast<std::int32_t>(it->get<long long>());
    }

    // A named value or its number.
    std::int32_t Enum(const json& obj, const std::string& where, const char* key, std::int32_t def,
                      std::initializer_list<const char*> names) const {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        // The value is the name's position in the list, so "ON_BEFORE_COMPLETE" and the number 2
        // both give 2.
        std::int32_t i = 0;
        if (it->is_string()) {
            for (const char* n : names) {
                if (it->get<std::string>() == n) return i;
                ++i;
            }
        } else if (it->is_number_unsigned()) {
            // Negative numbers do not reach this branch: the parser stores them as signed, and
            // they fail below.
            auto v = it->get<std::uint64_t>();
            if (v < names.size()) return static_cast<std::int32_t>(v);
        }
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(Join(where, key), "expected one of " + list + " (or its number)");
    }

    // Null means the field is absent, which the callers treat as an empty list. The pointer aims
    // into obj and must not outlive it.
    const json* Array(const json& obj, const std::string& where, const char* key) const {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) Fail(Join(where, key), "expected a list");
        return &*it;
    }

    // IDs go into the progress text unescaped: one holding a separator
    // character would write a text that does not read back.
    void CheckId(const std::string& id, const std::string& field) const {
        if (Progress::Data::LevelConfigData::IsStorable(id)) return;
        char c = id[id.find_first_of(Progress::Data::LevelConfigData::kReservedCharacters)];
        Fail(field, "the ID '" + id + "' holds '" + std::string(1, c) +
                        "'; IDs must not hold any of | : ; = % (the saved progress could not keep it)");
    }

private:
    std::string source_;
};

// These positions are cast straight to the enums, so the order of the names must stay that of the
// enum values.
constexpr std::initializer_list<const char*> kBehaviours = {"NEVER", "ON_BEFORE_UNLOCK", "ON_BEFORE_COMPLETE"};
constexpr std::initializer_list<const char*> kTypes = {"EXTRA", "LEVEL", "OTHER"};

// position is the level's place in its list and serves as Index when the file gives none. A level
// that does not state Lock starts locked, unlike a group.
LevelPtr ReadLevel(const Reader& r, const json& j, const std::string& where, std::int32_t position) {
    r.CheckKeys(j, where, {"ID", "Name", "Index", "SceneInfo", "Args", "Type", "Lock", "IsComplete"});
    std::string sceneName;
    if (auto it = j.find("SceneInfo"); it != j.end()) {
        std::string at = Reader::Join(where, "SceneInfo");
        r.CheckKeys(*it, at, {"sceneName"});
        sceneName = r.String(*it, at, "sceneName");
    }
    auto level =
        std::make_shared<Level>(r.String(j, where, "ID"), r.String(j, where, "Name"),
                                r.Int(j, where, "Index", position), Levels::SceneInfo(sceneName),
                                r.String(j, where, "Args"), static_cast<LevelType>(r.Enum(j, where, "Type", 0, kTypes)),
                                r.Bool(j, where, "Lock", true), r.Bool(j, where, "IsComplete", false));
    r.CheckId(level->ID(), Reader::Join(where, "ID"));
    return level;
}

GroupPtr ReadGroup(const Reader& r, const json& j, const std::string& where, std::int32_t position) {
    r.CheckKeys(j, where, {"ID", "Name", "Index", "Levels", "Lock", "IsComplete"});
    std::vector<LevelPtr> levels;
    // The path grows with each step down, so an error in the fourth level of the first group is
    // reported under Groups[0].Levels[3].
    if (const json* list = r.Array(j, where, "Levels"))
        for (size_t i = 0; i < list->size(); ++i)
            levels.push_back(ReadLevel(r, (*list)[i], Reader::Join(where, "Levels") + "[" + std::to_string(i) + "]",
                                       static_cast<std::int32_t>(i)));
    auto group = std::make_shared<Group>(r.String(j, where, "ID"), r.String(j, where, "Name"),
                                         r.Int(j, where, "Index", position), std::move(levels),
                                         r.Bool(j, where, "Lock", false), r.Bool(j, where, "IsComplete", false));
    r.CheckId(group->ID(), Reader::Join(where, "ID"));
    return group;
}

}  // namespace

std::shared_ptr<LevelConfig> LevelConfig::FromJson(const std::string& text, const std::string& source) {
    json j;
    // parse_error derives from json::exception, so it has to be caught first or the byte position
    // would be lost.
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(source + ": not valid JSON at byte " + std::to_string(e.byte) + " (" + e.what() + ")");
    } catch (const json::exception& e) {
        // Well-formed but beyond the parser: a number too large for a double.
        throw std::runtime_error(source + ": a number is too large to read (" + e.what() + ")");
    }
    Reader r(source);
    r.CheckKeys(j, "",
                {"ID", "IsActive", "Groups", "LevelBehaviour", "BehaviourType", "GroupBehaviour", "LoadingTemplate"});
    std::vector<GroupPtr> groups;
    // A group without an Index takes its place in the list, which is the numbering UnlockNextGroup
    // relies on.
    if (const json* list = r.Array(j, "", "Groups"))
        for (size_t i = 0; i < list->size(); ++i)
            groups.push_back(
                ReadGroup(r, (*list)[i], "Groups[" + std::to_string(i) + "]", static_cast<std::int32_t>(i)));
    // When left out, both behaviours read as 0, NEVER, and the type mask as 0, no type, so such a
    // catalogue opens nothing by rule.
    auto config =
        std::make_shared<LevelConfig>(r.String(j, "", "ID"), std::move(groups),
                                      static_cast<UnlockNextBehaviour>(r.Enum(j, "", "LevelBehaviour", 0, kBehaviours)),
                                      r.Int(j, "", "BehaviourType", 0),
                                      static_cast<UnlockNextBehaviour>(r.Enum(j, "", "GroupBehaviour", 0, kBehaviours)),
                                      r.String(j, "", "LoadingTemplate"), r.Bool(j, "", "IsActive", false));
    r.CheckId(config->ID, "ID");
    return config;
}

std::shared_ptr<LevelConfig> LevelConfig::LoadFromFile(const std::filesystem::path& file, const std::string&) {
    // Binary mode leaves line endings as they are, so the byte position in a parse error fits the
    // file. An empty file gives an empty text, which FromJson refuses as not valid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return FromJson(ss.str(), file.string());
}

}  // namespace Tarn::LevelManager
