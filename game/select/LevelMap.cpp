/*
 * Turns the stored level map into JSON and back, and compares it with a live catalogue. LoadStored
 * reads the text resource and hands it to FromJson, which throws at the first field that does not
 * fit and reads config before the buttons, because each button's level is looked up there through
 * LevelOf. ToJson writes the keys that FromJson accepts, so a new field has to be added to both,
 * and to the key lists. MismatchWith is a separate question for the caller: it returns a reason as
 * text instead of throwing.
 */
#include "game/select/LevelMap.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/select/LevelMapJson.h"

using nlohmann::ordered_json;
using Tarn::LevelManager::LevelConfig;
using Tarn::LevelManager::LevelPtr;
using Tarn::LevelManager::UI::Layout::LookLevelType;

namespace {

// The position in this table is the enum value: ToJson indexes it and FromJson casts the index
// back, so the order must follow LookLevelType. Stored text is matched exactly, case included.
constexpr const char* kLookNames[] = {"FIRST", "lAST_COMPLETE", "LAST_UNLOCK", "LAST_PLAYED", "LAST"};
constexpr const char* kTypeNames[] = {"EXTRA", "LEVEL", "OTHER"};

// Stored positions are whole pixels; lround takes halves away from zero, so 12.5 becomes 13 and
// -12.5 becomes -13.
ordered_json Point(engine::Vector2 p) { return ordered_json::array({std::lround(p.x), std::lround(p.y)}); }

ordered_json LevelJson(const Tarn::LevelManager::Levels::Level& l) {
    // A type inside the table is written by name, so 1 becomes LEVEL; others, such as 7, are
    // written as the bare number so that the table is not read past its end.
    auto type = static_cast<size_t>(l.Type());
    return {{"ID", l.ID()},
            {"Name", l.Name()},
            {"Index", l.Index()},
            {"SceneInfo", {{"sceneName", l.SceneInfo().sceneName()}}},
            {"Args", l.Args()},
            {"Type", type < 3 ? ordered_json(kTypeNames[type]) : ordered_json(static_cast<int>(type))},
            {"Lock", l.Lock()},
            {"IsComplete", l.IsComplete()}};
}

// The catalogue as an asset of its own: the groups and levels that have buttons.
ordered_json ConfigJson(const LevelConfig& config) {
    ordered_json groups = ordered_json::array();
    for (const auto& g : config.Groups()) {
        ordered_json levels = ordered_json::array();
        for (const auto& l : g->Levels()) levels.push_back(LevelJson(*l));
        groups.push_back({{"ID", g->ID()},
                          {"Name", g->Name()},
                          {"Index", g->Index()},
                          {"Lock", g->Lock()},
                          {"IsComplete", g->IsComplete()},
                          {"Levels", levels}});
    }
    return {{"ID", config.ID}, {"Groups", groups}};
}

}  // namespace

const LevelMap::World* LevelMap::WorldOfGroup(int group) const {
    for (const auto& w : worlds)
        if (w.group == group) return &w;
    return nullptr;
}

// Null too when no config has been set; FromJson relies on null to refuse a button whose level is
// not stored.
LevelPtr LevelMap::LevelOf(const Button& button) const {
    return config ? Tarn::LevelManager::LevelConfigExtension::FindLevelByID(*config, button.level) : nullptr;
}

ordered_json LevelMap::ToJson() const {
    ordered_json j;
    j["version"] = kVersion;
    j["config"] = config ? ConfigJson(*config) : ordered_json::object();
    j["groups"] = groups;
    j["levelType"] = levelType;
    auto look = static_cast<size_t>(lookType);
    // A value outside the table, 5 or above, is written as FIRST, since FromJson accepts no name
    // beyond the five.
    j["lookType"] = look < 5 ? kLookNames[look] : "FIRST";
    j["renderer"] = renderer;
    j["buttonTemplate"] = buttonTemplate;
    j["width"] = width;
    j["height"] = height;
    j["buttonSize"] = buttonSize;
    // Starting from array() makes an empty map write [], where a default value would stay null and
    // fail FromJson's list check.
    ordered_json ws = ordered_json::array();
    for (const auto& w : worlds)
        ws.push_back({{"group", w.group}, {"name", w.name}, {"bottom", w.bottom}, {"height", w.height}});
    j["worlds"] = ws;
    ordered_json dots = ordered_json::array();
    for (auto p : path) dots.push_back(Point(p));
    j["path"] = dots;
    ordered_json bs = ordered_json::array();
    for (const auto& b : buttons)
        bs.push_back({{"name", b.name}, {"level", b.level}, {"group", b.group}, {"position", Point(b.position)}});
    j["buttons"] = bs;
    // Left out altogether when unset: FromJson takes a missing key as no bonus, but a null would
    // fail its object check.
    if (bonus)
        j["bonus"] = {{"level", bonus->level},
                      {"minimumStars", bonus->minimumStars},
                      {"position", Point(bonus->position)},
                      {"bottom", bonus->bottom},
                      {"height", bonus->height}};
    return j;
}

LevelMap LevelMap::FromJson(const std::string& text, const std::string& source) {
    LevelMapJson r(source);
    auto j = r.Parse(text);
    r.CheckKeys(j, "",
                {"version", "config", "groups", "levelType", "lookType", "renderer", "buttonTemplate", "width",
                 "height", "buttonSize", "worlds", "path", "buttons", "bonus"});
    if (r.Int(j, "", "version") != kVersion) r.Fail("version", "this game reads version " + std::to_string(kVersion));
    LevelMap m;
    // LevelConfig::FromJson takes text, so this part is dumped again; the longer source name tells
    // its errors from the map's own. It has to be set before the buttons are read.
    m.config = LevelConfig::FromJson(r.Required(j, "", "config").dump(), source + " (config)");
    m.groups = r.Int(j, "", "groups");
    m.levelType = r.Int(j, "", "levelType");
    std::string look = r.String(j, "", "lookType");
    bool known = false;
    for (size_t i = 0; i < 5; ++i)
        if (look == kLookNames[i]) {
            m.lookType = static_cast<LookLevelType>(i);
            known = true;
        }
    if (!known) r.Fail("lookType", "expected FIRST, lAST_COMPLETE, LAST_UNLOCK, LAST_PLAYED or LAST");
    m.renderer = r.String(j, "", "renderer");
    m.buttonTemplate = r.String(j, "", "buttonTemplate");
    m.width = r.Int(j, "", "width");
    m.height = r.Int(j, "", "height");
    m.buttonSize = r.Int(j, "", "buttonSize");
    const auto& ws = r.Array(j, "", "worlds");
    for (size_t i = 0; i < ws.size(); ++i) {
        std::string at = LevelMapJson::At("worlds", i);
        r.CheckKeys(ws[i], at, {"group", "name", "bottom", "height"});
        // The braces fill World in declaration order and are evaluated left to right, so the first
        // bad field is the one reported.
        m.worlds.push_back({r.Int(ws[i], at, "group"), r.String(ws[i], at, "name"), r.Int(ws[i], at, "bottom"),
                            r.Int(ws[i], at, "height")});
    }
    const auto& dots = r.Array(j, "", "path");
    for (size_t i = 0; i < dots.size(); ++i) m.path.push_back(r.Point(dots[i], LevelMapJson::At("path", i)));
    const auto& bs = r.Array(j, "", "buttons");
    for (size_t i = 0; i < bs.size(); ++i) {
        std::string at = LevelMapJson::At("buttons", i);
        r.CheckKeys(bs[i], at, {"name", "level", "group", "position"});
        Button b{r.String(bs[i], at, "name"), r.String(bs[i], at, "level"), r.Int(bs[i], at, "group"),
                 r.Point(r.Required(bs[i], at, "position"), LevelMapJson::Join(at, "position"))};
        if (!m.LevelOf(b)) r.Fail(LevelMapJson::Join(at, "level"), "no level " + b.level + " in the stored config");
        m.buttons.push_back(std::move(b));
    }
    // The bonus level is a name and is not looked up here; BuildLevelMap checks it against the
    // full catalogue.
    if (auto it = j.find("bonus"); it != j.end()) {
        r.CheckKeys(*it, "bonus", {"level", "minimumStars", "position", "bottom", "height"});
        m.bonus = Bonus{r.String(*it, "bonus", "level"), r.Int(*it, "bonus", "minimumStars"),
                        r.Point(r.Required(*it, "bonus", "position"), "bonus.position"), r.Int(*it, "bonus", "bottom"),
                        r.Int(*it, "bonus", "height")};
    }
    return m;
}

LevelMap LevelMap::LoadStored() {
    auto text = engine::Resources::LoadText(kResourcePath);
    if (!text)
        throw std::runtime_error(std::string(kResourcePath) +
                                 ": missing; make it with quadrelle-levels layout --write");
    return FromJson(text->Text(), kResourcePath);
}

std::string LevelMap::MismatchWith(const LevelConfig& catalogue) const {
    if (worlds.empty()) return std::string(kResourcePath) + ": the level map has no world";
    const auto& groups = catalogue.Groups();
    // World k of the screen is catalogue group k (the timeline counts on it).
    for (size_t k = 0; k < worlds.size(); ++k) {
        // World 0 pairs with group 1, so a map of two worlds needs a catalogue of at least three
        // groups. Groups after the last world are not examined.
        const size_t group = k + 1;
        // The bounds test comes first, as the next one indexes the catalogue. A world stored with
        // another group number fails too.
        const bool held =
            group < groups.size() && !groups[group]->Levels().empty() && worlds[k].group == static_cast<int>(group);
        if (!held)
            return "the catalogue " + catalogue.ID + " has no level in world " + std::to_string(group) + " (group " +
                   std::to_string(group) + "), which the level map " + kResourcePath +
                   " shows; the map and the catalogue must be made together (quadrelle-levels layout --write)";
    }
    return {};
}
