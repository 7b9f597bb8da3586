/*
 * Holds a list of achievements with an active flag, and builds both from JSON text. LoadFromFile
 * reads the file and hands its text to FromJson, which checks the top-level keys, turns each array
 * entry into the achievement class its Kind selects, and prepares the whole list once it is
 * complete. The reading helpers pass along the path of the field being read, so that a failure can
 * say where in the asset it happened. Copy clones the entries, so the two configurations do not
 * share achievements.
 */
#include "game/achievements/AchievementConfig.h"

#include <set>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "game/achievements/LevelAchievement.h"
#include "game/achievements/MovesAchievement.h"
#include "game/achievements/StartAchievement.h"
#include "game/content/AssetReader.h"

namespace AchievementSystem {

using json = AssetReader::json;

// Switching on clears the flag on the other configurations LoadAll returns; switching off touches
// only this one, which can leave none active. The change is made to the objects in memory and is
// not written to the asset files.
void AchievementConfig::SetIsActive(bool value) {
    if (value)
        for (const auto& other : LoadAll())
            if (other.get() != this) other->_isActive = false;
    _isActive = value;
}

void AchievementConfig::AddAchievement(std::shared_ptr<MobileAchievement> newAchievement) {
    // Prepare and Copy dereference every entry without a check, so null is refused here. The new
    // entry is not prepared by this call.
    if (!newAchievement) throw std::invalid_argument("AddAchievement was given no achievement");
    _achievements.push_back(std::move(newAchievement));
}

void AchievementConfig::Prepare() {
    for (const auto& a : _achievements) a->Prepare();
}

std::shared_ptr<AchievementConfig> AchievementConfig::Copy() const {
    auto copy = std::make_shared<AchievementConfig>();
    copy->_isActive = _isActive;
    for (const auto& a : _achievements) copy->_achievements.push_back(a->Clone());
    // Runs on the clones, once all of them are in the list.
    copy->Prepare();
    return copy;
}

std::vector<std::shared_ptr<AchievementConfig>> AchievementConfig::LoadAll() {
    return engine::Resources::LoadAll<AchievementConfig>(kFolder);
}

// ---------------------------------------------------------------------------
// The asset file.

namespace {

using Reader = AssetReader;

// Accepts a name or its number, and gives All when the field is absent. The position in kNames is
// cast straight to the enum, so the names must stay in the enum's order: "Many" is found at 2, the
// same result as the number 2. Names match by exact case, so "many" fails, as does 3.
LevelAchievement::LevelType ReadLevelType(const Reader& r, const json& j, const std::string& where) {
    static const char* const kNames[] = {"All", "One", "Many"};
    auto it = j.find("LevelType");
    if (it == j.end()) return LevelAchievement::LevelType::All;
    if (it->is_string())
        for (int i = 0; i < 3; ++i)
            if (it->get<std::string>() == kNames[i]) return static_cast<LevelAchievement::LevelType>(i);
    if (it->is_number_integer()) {
        auto v = it->get<long long>();
        if (v >= 0 && v <= 2) return static_cast<LevelAchievement::LevelType>(v);
    }
    r.Fail(Reader::Join(where, "LevelType"), "expected All, One or Many (or its number)");
}

// The achievement's current values serve as the defaults, so an absent field keeps what the
// constructor gave it.
void ReadBase(const Reader& r, const json& j, const std::string& where, MobileAchievement& a) {
    a.Id = r.String(j, where, "Id", a.Id);
    a.Name = r.String(j, where, "Name", a.Name);
    a._progress = r.Float(j, where, "Progress", a._progress);
}

void ReadLevels(const Reader& r, const json& j, const std::string& where, LevelAchievement& a) {
    a._levelType = ReadLevelType(r, j, where);
    if (const json* list = r.Array(j, where, "Levels")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& id = (*list)[i];
            // Only the JSON type is checked here; whether the catalogue has such a level is not.
            if (!id.is_string()) r.Fail(Reader::At(Reader::Join(where, "Levels"), i), "expected a level ID");
            a._levels.push_back(id.get<std::string>());
        }
    }
}

// Kind is settled first because it decides which other keys are allowed. Each branch checks the
// keys before it reads a field, so LevelStars on a plain level achievement is refused rather than
// ignored.
std::shared_ptr<MobileAchievement> ReadAchievement(const Reader& r, const json& j, const std::string& where) {
    if (!j.is_object()) r.Fail(where, "expected an object");
    auto kindIt = j.find("Kind");
    if (kindIt == j.end()) r.Fail(Reader::Join(where, "Kind"), "missing");
    if (!kindIt->is_string()) r.Fail(Reader::Join(where, "Kind"), "expected a text");
    const std::string kind = kindIt->get<std::string>();
    const std::set<std::string> base = {"Kind", "Id", "Name", "Progress"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> keys = base;
        keys.insert(more.begin(), more.end());
        return keys;
    };

    // Both kinds share one branch because StartAchievement is a LevelAchievement with a star count
    // added. That count is set through the derived pointer before the object is handed to the base
    // one, which the shared readers take.
    if (kind == LevelAchievement::Info.Name || kind == StartAchievement::Info.Name) {
        const bool stars = kind == StartAchievement::Info.Name;
        r.CheckKeys(j, where, stars ? with({"LevelType", "Levels", "LevelStars"}) : with({"LevelType", "Levels"}));
        std::shared_ptr<LevelAchievement> a;
        if (stars) {
            auto s = std::make_shared<StartAchievement>();
            s->_levelStars = r.Int(j, where, "LevelStars", 0);
            a = s;
        } else {
            a = std::make_shared<LevelAchievement>();
        }
        ReadBase(r, j, where, *a);
        ReadLevels(r, j, where, *a);
        return a;
    }
    if (kind == MovesAchievement::Info.Name) {
        r.CheckKeys(j, where, with({"MinMoves"}));
        auto a = std::make_shared<MovesAchievement>();
        ReadBase(r, j, where, *a);
        a->_minMoves = r.Int(j, where, "MinMoves", 0);
        return a;
    }
    r.Fail(Reader::Join(where, "Kind"), "unknown kind \"" + kind + "\" (expected " + LevelAchievement::Info.Name +
                                            ", " + StartAchievement::Info.Name + " or " + MovesAchievement::Info.Name +
                                            ")");
}

}  // namespace

std::shared_ptr<AchievementConfig> AchievementConfig::FromJson(const std::string& text, const std::string& source) {
    Reader r(source);
    const json j = r.Parse(text);
    r.CheckKeys(j, "", {"IsActive", "Achievements"});
    auto config = std::make_shared<AchievementConfig>();
    config->_isActive = r.Bool(j, "", "IsActive", false);
    if (const json* list = r.Array(j, "", "Achievements"))
        for (size_t i = 0; i < list->size(); ++i)
            config->_achievements.push_back(ReadAchievement(r, (*list)[i], Reader::At("Achievements", i)));
    // Must follow the loop, as it prepares only the entries already in the list.
    config->Prepare();
    return config;
}

// The file path doubles as the source name in error messages; the resource path is not used.
std::shared_ptr<AchievementConfig> AchievementConfig::LoadFromFile(const std::filesystem::path& file,
                                                                   const std::string&) {
    return FromJson(AssetReader::ReadFile(file.string()), file.string());
}

}  // namespace AchievementSystem
