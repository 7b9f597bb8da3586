/*
 * Turns the progress record into one line of text and back. Reading works from the outside in: the
 * text is split into sections, a list section into entries, an entry into fields, and a level's
 * variables into pairs. Entries and markers are matched to the catalogue's own objects by ID, and
 * the state goes straight into those objects. What finds no match goes into the record's Kept
 * containers, which BuildSave merges into the next text. A broken entry throws a FormatError that
 * LoadSave catches for that entry alone, so its neighbours are still read.
 */
#include "game/levelmanager/LevelConfigData.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/save/SaveText.h"

namespace Tarn::LevelManager::Progress::Data {

using Groups::Group;
using Levels::Level;

namespace {

// The separators nest in this order, and none of the three inner ones contains "||", so splitting
// into sections cannot cut through one of them. Two of them side by side do form "||", which is
// why an empty variable value is refused: "k|@||$|" would end the section in the middle.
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
        // The search runs left to right and pieces never overlap: "a||||b" gives "a", "" and "b".
        // An empty text gives one empty piece, not an empty list, so callers see at least one
        // piece.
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
    // With the mark ':', "a:b:c" gives the key "a", the value "b" and cut set, while "a:b" gives
    // the same pair with cut clear. Callers decide whether a cut piece is an error: ReadEntry
    // refuses it, LoadSave reads what came before the cut.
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
    // A value of blanks has no first character to start from. It becomes an empty text here, which
    // then fails both comparisons and throws.
    std::string t = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    throw FormatError("the flag '" + value + "' of the entry '" + entry + "' is neither True nor False");
}

struct Entry {
    std::string id;
    bool lock = false;
    bool complete = false;
    // Empty when the entry has no "variables" field; LoadSave then leaves the level's variables as
    // they are.
    std::optional<Levels::VariableMap> variables;
    std::string otherFields;  // the fields this version does not know, as read, joined by ';'
};

// Reads one "key=value;key=value" entry, or throws FormatError without having touched the record
// or the catalogue. Field order does not matter; ID, lock and complete must be there.
// withVariables is true for levels: in a group entry "variables" is just another unknown field.
Entry ReadEntry(const std::string& text, bool withVariables) {
    std::map<std::string, std::string> fields;
    std::string others;
    for (auto& field : Split(text, ";")) {
        auto kv = KeyAndValue(field, '=');
        // A trailing ';' ends up here too: "ID=a;lock=True;" splits into a last, empty field
        // without '=', and the whole entry is refused.
        if (!kv) throw FormatError("the field '" + field + "' of the entry '" + text + "' has no '='");
        if (kv->cut) throw FormatError("the field '" + field + "' of the entry '" + text + "' holds a second '='");
        if (!fields.emplace(kv->key, kv->value).second)
            throw FormatError("the entry '" + text + "' holds the field '" + kv->key + "' twice");
        // Only a level's variables may hold separators, in their own structure below.
        bool structured = withVariables && kv->key == "variables";
        // Unknown fields pass the same check as known ones because they are written back word for
        // word, and a separator in them would break the next text.
        if (!LevelConfigData::IsStorable(kv->key) || (!structured && !LevelConfigData::IsStorable(kv->value)))
            throw FormatError("the field '" + field + "' of the entry '" + text + "' holds one of | : ; = %");
        bool known = kv->key == "ID" || kv->key == "lock" || kv->key == "complete" || structured;
        if (!known) others += (others.empty() ? "" : ";") + field;
    }
    for (const char* required : {"ID", "lock", "complete"})
        if (!fields.count(required)) throw FormatError("the entry '" + text + "' has no '" + required + "' field");
    Entry e;
    e.id = fields["ID"];
    e.lock = ReadFlag(fields["lock"], text);
    e.complete = ReadFlag(fields["complete"], text);
    e.otherFields = std::move(others);
    if (auto it = fields.find("variables"); withVariables && it != fields.end()) {
        Levels::VariableMap vars;
        // An empty "variables=" gives one empty pair, which has no "|@|" and throws. BuildSave
        // therefore leaves the field out when a level has no variables.
        for (auto& pair : Split(it->second, kPair)) {
            size_t at = pair.find(kKeyValue);
            if (at == std::string::npos)
                throw FormatError("the variable '" + pair + "' of the entry '" + text + "' has no '|@|'");
            // The pair is cut at its first "|@|". A second one stays in the value, where its pipes
            // make CanHoldVariable refuse it.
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

// The entries of a catalogue by ID (the first one of an ID, as the finders
// answer), so that reading a long text costs one look-up an entry.
template <class T>
std::unordered_map<std::string_view, std::shared_ptr<T>> ById(const std::vector<std::shared_ptr<T>>& list) {
    // The keys are views of the objects' own ID texts, not copies, so an ID must not change while
    // the map is in use. The shared pointers beside them keep the objects alive.
    std::unordered_map<std::string_view, std::shared_ptr<T>> out;
    out.reserve(list.size());
    // emplace leaves an existing key alone, which is what makes the first object of a repeated ID
    // win.
    for (auto& x : list) out.emplace(x->ID(), x);
    return out;
}

// The IDs the catalogue does not have, said once per read: a save from a
// much newer version may name thousands.
class UnknownIds {
public:
    explicit UnknownIds(const char* what) : what_(what) {}
    void Add(const std::string& id) {
        // The count goes on after the first ten names, so twelve unknown IDs give a message that
        // says 12, names ten and ends in "...".
        if (count_++ < kNamed) named_ += (named_.empty() ? "'" : ", '") + id + "'";
    }
    // The message is sent when the collector goes out of scope: at the end of each list section
    // for entries, and when LoadSave returns for markers.
    ~UnknownIds() {
        if (count_ == 0) return;
        engine::Log::Warning("The progress text names " + std::to_string(count_) + " " + what_ +
                             (count_ == 1 ? "" : "s") + " the catalogue does not have (" + named_ +
                             (count_ > kNamed ? ", ..." : "") + "); they are kept as they were.");
    }

private:
    static constexpr size_t kNamed = 10;
    const char* what_;
    size_t count_ = 0;
    std::string named_;
};

// The fields a version does not know, after the known ones.
void AppendFields(std::string& entry, const std::map<std::string, std::string, std::less<>>& kept,
                  const std::string& id) {
    auto it = kept.find(id);
    if (it != kept.end() && !it->second.empty()) entry += ";" + it->second;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
bool EndsWith(std::string_view text, std::string_view end) {
    // The size check comes first because the unsigned subtraction would wrap for a shorter text
    // and substr would throw. StartsWith needs none, as its substr simply stops at the end of the
    // text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool LevelConfigData::IsStorable(std::string_view text) {
    return text.find_first_of(kReservedCharacters) == std::string_view::npos;
}

bool LevelConfigData::CanHoldVariable(std::string_view key, std::string_view value) {
    // A value "-" would be written as "k|@|-|$|", where the pipes around it read as the entry
    // separator "|-|". A value "$" gives "k|@|$|$|", which splits after "k|@" and leaves a pair
    // without its "|@|".
    auto fuses = [](std::string_view t) { return t == "-" || t == "$"; };
    return IsStorable(key) && IsStorable(value) && !value.empty() && !fuses(key) && !fuses(value);
}

bool LevelConfigData::WritesFirst(std::string_view section) { return EndsWith(section, "%;"); }

// Each part appends itself with a "||" behind it, and the last one is removed at the end. The
// "_config_" section is written in any case, so there is always one to remove.
std::string LevelConfigData::BuildSave() const {
    std::string s;
    auto kept = [&](bool first) {
        // Called once with true and once with false, so each kept section is written exactly once,
        // on the side WritesFirst chooses for it.
        for (auto& [key, value] : KeptSections) {
            std::string piece = key + ":" + value;
            if (WritesFirst(piece) == first) s += piece + std::string(kSection);
        }
    };
    kept(true);
    s += std::string(keyConfig) + ":" + LevelManager::Config().ID + std::string(kSection);
    auto marker = [&](std::string_view key, const std::string* id) {
        // A marker set in the record wins over a kept ID. The kept one is written while the slot
        // is null, so an ID the catalogue lacks survives until play sets that marker.
        if (!id) {
            auto held = KeptMarkers.find(key);
            if (held == KeptMarkers.end()) return;
            id = &held->second;
        }
        s += std::string(key) + ":" + *id + std::string(kSection);
    };
    marker(keyLastCompleteLevel, LastCompleteLevel ? &LastCompleteLevel->ID() : nullptr);
    marker(keyLastUnlockLevel, LastUnlockLevel ? &LastUnlockLevel->ID() : nullptr);
    marker(keyLastPlayedLevel, LastPlayedLevel ? &LastPlayedLevel->ID() : nullptr);
    marker(keyLastCompleteGroup, LastCompleteGroup ? &LastCompleteGroup->ID() : nullptr);
    marker(keyLastUnlockGroup, LastUnlockGroup ? &LastUnlockGroup->ID() : nullptr);
    marker(keyLastPlayedGroup, LastPlayedGroup ? &LastPlayedGroup->ID() : nullptr);

    auto section = [&](std::string_view key, const std::vector<std::string>& known,
                       const std::vector<std::string>& others) {
        // Without this return an empty list would still write its key, and the resize below would
        // cut three characters off "_level_:" instead of a separator.
        if (known.empty() && others.empty()) return;
        s += std::string(key) + ":";
        for (auto* list : {&known, &others})
            for (auto& e : *list) s += e + std::string(kEntry);
        s.resize(s.size() - kEntry.size());
        s += kSection;
    };
    std::vector<std::string> levels;
    levels.reserve(Levels.size());
    for (auto& l : Levels) {
        std::string e = "ID=" + l->ID() + ";lock=" + Flag(l->Lock()) + ";complete=" + Flag(l->IsComplete());
        auto vars = l->Variables();
        if (!vars.empty()) {
            e += ";variables=";
            for (auto& [k, v] : vars) e += k + std::string(kKeyValue) + v + std::string(kPair);
            // Takes off the "|$|" after the last pair; left in place, it would read back as an
            // empty pair and spoil the entry.
            e.resize(e.size() - kPair.size());
        }
        AppendFields(e, KeptLevelFields, l->ID());
        levels.push_back(std::move(e));
    }
    section(keyLevel, levels, KeptLevels);
    std::vector<std::string> groups;
    groups.reserve(Groups.size());
    for (auto& g : Groups) {
        std::string e = "ID=" + g->ID() + ";lock=" + Flag(g->Lock()) + ";complete=" + Flag(g->IsComplete());
        AppendFields(e, KeptGroupFields, g->ID());
        groups.push_back(std::move(e));
    }
    section(keyGroup, groups, KeptGroups);
    kept(false);

    s.resize(s.size() - kSection.size());
    return s;
}

// Can be called on a record that already holds progress: lists are added to, and a marker missing
// from the text keeps its slot. Levels and groups are read before the markers, and what remains of
// the sections is judged last.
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
        // A known section cut this way is still read up to the second ':'. An unknown one is
        // dropped further down, since only part of it could be kept.
        if (kv->cut) skip("the piece '" + piece + "' holds a second ':'; the text from it on is not read");
        // The first piece of a key wins, and its cut state is the one recorded; a later piece
        // changes neither.
        if (!sections.emplace(kv->key, kv->value).second)
            skip("the key '" + kv->key + "' is there twice; the first one is read");
        else if (kv->cut)
            cut.insert(kv->key);
    }
    auto section = [&](std::string_view key) -> const std::string* {
        auto it = sections.find(key);
        return it == sections.end() ? nullptr : &it->second;
    };

    // The levels of all groups in catalogue order, so that with a repeated ID the level of the
    // earliest group is the one restored.
    std::vector<LevelPtr> catalogueLevels;
    for (auto& g : config.Groups())
        catalogueLevels.insert(catalogueLevels.end(), g->Levels().begin(), g->Levels().end());
    const auto levelsById = ById(catalogueLevels);
    const auto groupsById = ById(config.Groups());

    // Reads the entries of a list section; restore(entry) is called for each
    // that reads, and returns false when the catalogue does not have its ID.
    auto entries = [&](std::string_view key, bool withVariables, std::vector<std::string>& kept,
                       std::map<std::string, std::string, std::less<>>& keptFields, auto restore) {
        const std::string* list = section(key);
        if (!list) return;
        UnknownIds unknown(withVariables ? "level" : "group");
        // The IDs already kept from an earlier read, so that loading again does not add the same
        // unknown entry twice.
        std::unordered_set<std::string> held;
        for (auto& k : kept) {
            try {
                held.insert(ReadEntry(k, withVariables).id);
            } catch (const FormatError&) {
            }
        }
        for (auto& text : Split(*list, kEntry)) {
            std::optional<Entry> e;
            try {
                e = ReadEntry(text, withVariables);
            } catch (const FormatError& error) {
                skip(error.what());
                continue;
            }
            // A known ID listed twice is restored twice, so the later entry wins. For an unknown
            // ID the first text stays and later ones are dropped.
            if (restore(*e)) {
                // The kept fields follow the latest entry read: one without unknown fields also
                // clears those remembered from before.
                if (e->otherFields.empty())
                    keptFields.erase(e->id);
                else
                    keptFields.insert_or_assign(e->id, std::move(e->otherFields));
                continue;
            }
            unknown.Add(e->id);
            if (held.insert(e->id).second) kept.push_back(text);
        }
    };
    // Sets of the IDs already in the record, so that keeping each at most once does not need a
    // search through the list for each entry.
    std::unordered_set<std::string_view> listedLevels, listedGroups;
    for (auto& l : Levels) listedLevels.insert(l->ID());
    for (auto& g : Groups) listedGroups.insert(g->ID());
    entries(keyLevel, true, KeptLevels, KeptLevelFields, [&](Entry& e) {
        auto it = levelsById.find(e.id);
        if (it == levelsById.end()) return false;
        const LevelPtr& level = it->second;
        level->_lock = e.lock;
        level->_isComplete = e.complete;
        // Listed first: setting the variables lists the level in the level
        // manager's record, which may be this one.
        if (listedLevels.insert(level->ID()).second) Levels.push_back(level);
        if (e.variables) level->SetVariables(std::move(*e.variables));
        return true;
    });
    entries(keyGroup, false, KeptGroups, KeptGroupFields, [&](Entry& e) {
        auto it = groupsById.find(e.id);
        if (it == groupsById.end()) return false;
        const GroupPtr& group = it->second;
        group->_lock = e.lock;
        group->_isComplete = e.complete;
        if (listedGroups.insert(group->ID()).second) Groups.push_back(group);
        return true;
    });

    UnknownIds unknownMarkers("marker entry");
    auto marker = [&](std::string_view key, auto& slot, const auto& byId) {
        const std::string* id = section(key);
        if (!id) return;
        if (!IsStorable(*id)) {
            skip("the marker '" + std::string(key) + "' names '" + *id + "', which holds one of | : ; = %");
            return;
        }
        auto it = byId.find(*id);
        // An ID the catalogue lacks clears the slot as well; a marker left from before would
        // otherwise hide the kept ID when BuildSave runs.
        slot = it == byId.end() ? nullptr : it->second;
        if (slot) {
            // The marker now points at a real object, so an unknown ID kept earlier must not come
            // back once the slot is null again.
            KeptMarkers.erase(std::string(key));
            return;
        }
        unknownMarkers.Add(*id);
        KeptMarkers.insert_or_assign(std::string(key), *id);
    };
    marker(keyLastCompleteLevel, LastCompleteLevel, levelsById);
    marker(keyLastUnlockLevel, LastUnlockLevel, levelsById);
    marker(keyLastPlayedLevel, LastPlayedLevel, levelsById);
    marker(keyLastCompleteGroup, LastCompleteGroup, groupsById);
    marker(keyLastUnlockGroup, LastUnlockGroup, groupsById);
    marker(keyLastPlayedGroup, LastPlayedGroup, groupsById);

    // Takes out the sections dealt with above, so that what is left is unknown. "_config_" belongs
    // here because BuildSave writes its own; kept, it would stand in the text twice.
    for (std::string_view known : {keyConfig, keyLevel, keyGroup, keyLastCompleteLevel, keyLastUnlockLevel,
                                   keyLastPlayedLevel, keyLastCompleteGroup, keyLastUnlockGroup, keyLastPlayedGroup})
        sections.erase(std::string(known));
    // A section this version does not know is kept when it can stand again
    // among the others and the whole text stays one the save store takes:
    // read whole, no '|' at its edges, none of the store's separators in it,
    // and a "%;" at its end (written first, before "_config_") or a ";%" at
    // its start (written after the known sections), never both.
    for (auto& [key, value] : sections) {
        std::string piece = key + ":" + value;
        if (cut.count(key)) continue;  // reported above
        // "k:v|" followed by "||" would be split at the first two pipes, giving "k:v" and pushing
        // the third pipe into the next section's key. front and back are valid because a piece
        // holds at least its ':'.
        if (piece.front() == '|' || piece.back() == '|') {
            skip("the piece '" + piece + "' cannot be kept: it starts or ends with '|'");
            continue;
        }
        if (piece.find(SaveText::kEnd) != std::string::npos || piece.find(SaveText::kPair) != std::string::npos) {
            skip("the piece '" + piece + "' cannot be kept: it holds a separator of the save store");
            continue;
        }
        if (WritesFirst(piece) && StartsWith(piece, ";%")) {
            skip("the piece '" + piece + "' cannot be kept: it starts with ';%' and ends with '%;'");
            continue;
        }
        // A section kept from an earlier read is replaced by the one just read, unlike the kept
        // list entries, where the earlier text stays.
        KeptSections.insert_or_assign(key, value);
    }
    // Unknown IDs and kept sections do not count as unread, so Complete() can be true for a text
    // from a newer version.
    return report;
}

}  // namespace Tarn::LevelManager::Progress::Data
