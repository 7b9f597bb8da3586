/*
 * Builds catalogue JSON in memory, writes it as an asset and lets the level manager load it as the
 * game would. Entry and GroupOf make the parts, and RulesCatalogue puts them together into the
 * example that many tests start from, often after editing a field of the returned JSON. Use writes
 * that JSON and hands back the level manager's config. L, G and Record go through the same level
 * manager, so they answer about that config and belong after the asset is written.
 */
#pragma once
// A headless world with a resources folder of its own, where each test
// writes the catalogue assets it needs; the level manager and the save store
// start fresh for every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerException.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"

namespace catalogue_test {

using nlohmann::json;
namespace LM = Tarn::LevelManager;
using LM::GroupPtr;
using LM::LevelConfig;
using LM::LevelConfigExtension;
using LM::LevelManager;
using LM::LevelPtr;
using LM::Levels::LevelType;

// An empty name falls back to the ID, so Entry("L11", "LEVEL") is also named "L11". No Index is
// set here, because GroupOf numbers the entries.
inline json Entry(const std::string& id, const std::string& type, bool lock = true, const std::string& scene = "Level",
                  const std::string& name = "") {
    return {{"ID", id},
            {"Name", name.empty() ? id : name},
            {"SceneInfo", {{"sceneName", scene}}},
            {"Args", ""},
            {"Type", type},
            {"Lock", lock}};
}

// Takes the levels by value and overwrites each Index with the list position, starting at 0. A
// test that needs a different Index must change it afterwards in the finished JSON.
inline json GroupOf(const std::string& id, const std::string& name, int index, json levels, bool lock) {
    for (size_t i = 0; i < levels.size(); ++i) levels[i]["Index"] = static_cast<int>(i);
    return {{"ID", id}, {"Name", name}, {"Index", index}, {"Levels", levels}, {"Lock", lock}};
}

// Screens, a world with levels and extras, an empty group, a second world
// that starts with an extra.
inline json RulesCatalogue(const std::string& levelBehaviour = "ON_BEFORE_COMPLETE", int mask = 2,
                           const std::string& groupBehaviour = "NEVER") {
    // Each group sits at the position its ID and Index state, so tests can reach G3 as Groups[3].
    // World 1 is an open group whose levels are all locked, as Entry's default makes them.
    json groups = json::array({
        GroupOf("G0", "Screens", 0,
                {Entry("M", "OTHER", false, "Menu", "Menu"), Entry("S", "OTHER", false, "LevelSelect", "Level Select")},
                false),
        GroupOf("G1", "World 1", 1,
                {Entry("L11", "LEVEL"), Entry("E1", "EXTRA"), Entry("L12", "LEVEL"), Entry("L13", "LEVEL"),
                 Entry("X1", "EXTRA")},
                false),
        GroupOf("G2", "Empty", 2, json::array(), true),
        GroupOf("G3", "World 2", 3, {Entry("E2", "EXTRA"), Entry("L21", "LEVEL"), Entry("L22", "LEVEL")}, true),
    });
    return {{"ID", "CFG"},
            {"IsActive", true},
            {"LevelBehaviour", levelBehaviour},
            {"BehaviourType", mask},
            {"GroupBehaviour", groupBehaviour},
            {"Groups", groups}};
}

// The level manager and save store outlive a single test, so the state is reset both before and
// after each one.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        root = h.DataDir() / "res";
        std::filesystem::create_directories(root / LevelConfig::kFolder);
        std::ofstream(root / "settings.json") << R"({"savePassword": "catalogue-test"})";
        engine::Resources::SetRoot(root);
        testing_support::ResetGameState();
    }
    // The body runs before the members are destroyed, so the reset happens while the harness is
    // still alive.
    ~CatalogueTest() override { testing_support::ResetGameState(); }

    void WriteAsset(const std::string& file, const std::string& text) {
        std::ofstream(root / LevelConfig::kFolder / file) << text;
        // Drops what was loaded before, so a file rewritten within one test is read anew. The
        // temporary stream has already been closed at the end of the statement above.
        engine::Resources::ClearCache();
    }
    // A bare C string converts equally well to either overload and does not compile, so pass a
    // std::string for raw text or a json value.
    void WriteAsset(const std::string& file, const json& j) { WriteAsset(file, j.dump(2)); }
    // Writes the asset and makes the level manager from it.
    LevelConfig& Use(const json& j) {
        WriteAsset("catalogue.json", j);
        return LevelManager::Config();
    }

    // Throws with the ID, so a typo in a test fails by name instead of passing a null level on to
    // the code being tested. G needs no such check, as FindGroupByID throws by itself.
    LevelPtr L(const std::string& id) {
        auto l = LevelConfigExtension::FindLevelByID(LevelManager::Config(), id);
        if (!l) throw std::runtime_error("test catalogue has no level " + id);
        return l;
    }
    GroupPtr G(const std::string& id) { return LevelConfigExtension::FindGroupByID(LevelManager::Config(), id); }
    LM::Progress::Data::LevelConfigData Record() { return LevelManager::LevelProgress().ConfigData(); }

    engine::testing::Harness h;
    std::filesystem::path root;
};

}  // namespace catalogue_test
