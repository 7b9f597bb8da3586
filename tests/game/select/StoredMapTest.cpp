// The stored level map: it must be what the authoring step makes of the
// shipped catalogue (a CI check), and broken files and descriptions are
// refused with the place of the fault.
#include <fstream>
#include <sstream>

#include "game/select/LevelMap.h"
#include "game/select/LevelMapAuthoring.h"
#include "tests/game/select/SelectFixture.h"
#include "tests/support/Files.h"

namespace select_test {
namespace {

// Joined onto the same resource folder that the fixture gives to engine::Resources, but read
// straight from disk, so the tests see the raw text.
const std::filesystem::path kStored = std::filesystem::path(QUADRELLE_RESOURCE_DIR) / "LevelSelect" / "Layout.json";

TEST_F(SelectTest, TheStoredLevelMapIsUpToDateWithTheCatalogue) {
    LevelMap built = BuildLevelMap(LM::LevelConfig::FindActive(), LevelMapDescription::LoadShipped());
    std::string stored = testing_support::ReadFile(kStored);
    // An assertion that ends the test, because parsing empty text would throw and hide the
    // instruction to write the file.
    ASSERT_FALSE(stored.empty()) << kStored << " is missing: run quadrelle-levels layout --write";
    // The built map is dumped and parsed again so that both sides have been through text and hold
    // their numbers the way the parser makes them.
    auto differences = LevelMapDifferences(nlohmann::json::parse(stored), nlohmann::json::parse(built.ToJson().dump()));
    std::string where;
    // Every differing place goes into the message, so one failing run shows the whole extent of
    // the drift.
    for (auto& d : differences) where += " " + d;
    EXPECT_TRUE(differences.empty()) << kStored << " is stale (it differs at" << where
                                     << "): run quadrelle-levels layout --write";
}

TEST_F(SelectTest, TheBuiltMapHasEveryOrdinaryLevelOnceAlongItsWorld) {
    LevelMap map = BuildLevelMap(LM::LevelConfig::FindActive(), LevelMapDescription::LoadShipped());
    auto levels = LM::LevelConfigExtension::GetLevelsType(LevelManager::Config(), LM::Levels::LevelType::LEVEL);
    ASSERT_EQ(map.buttons.size(), levels.size());
    // Only groups with at least one ordinary level count as worlds; a group holding other level
    // types alone must not add one to the map.
    size_t worlds = 0;
    for (auto& g : LevelManager::Config().Groups())
        if (!LM::LevelConfigExtension::GetLevelsType(LevelManager::Config(), LM::Levels::LevelType::LEVEL, g).empty())
            ++worlds;
    ASSERT_EQ(map.worlds.size(), worlds);
    ASSERT_GE(worlds, 2u);
    // Button i is held against level i, so this checks the order of the catalogue as well as its
    // completeness. The size assertion above keeps both indexes in range.
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& b = map.buttons[i];
        EXPECT_EQ(b.level, levels[i]->ID());
        const auto* world = map.WorldOfGroup(b.group);
        ASSERT_TRUE(world);
        EXPECT_GE(b.position.y, world->bottom) << b.name;
        EXPECT_LE(b.position.y, world->bottom + world->height) << b.name;
        // x is measured from the middle of the map, and half a button is taken off so that the
        // button's edge stays inside too. With a width of 1000 and a button of 100, x may run from
        // -450 to 450.
        EXPECT_LE(std::abs(b.position.x), map.width / 2.f - map.buttonSize / 2.f) << b.name << " stays on the map";
        if (i > 0) {
            // Only neighbours in level order are compared. A button size of 100 asks for more than
            // 110 between positions, which leaves a visible gap.
            float gap = engine::Vector2::Distance(b.position, map.buttons[i - 1].position);
            EXPECT_GT(gap, map.buttonSize * 1.1f) << b.name << " does not touch the one before";
        }
    }
    // Must stop the test when absent, since the next lines dereference it.
    ASSERT_TRUE(map.bonus);
    EXPECT_EQ(map.bonus->level, "Bonus 1");
    // The bonus part closes the map at the top: nothing may add height above it.
    EXPECT_EQ(map.height, map.bonus->bottom + map.bonus->height);
    // The stored map reads back to the same thing.
    LevelMap again = LevelMap::FromJson(map.ToJson().dump(), "again");
    EXPECT_TRUE(LevelMapDifferences(again.ToJson(), map.ToJson()).empty());
}

// Each case spoils one field of a fresh copy of the good map, so the error can only come from that
// field.
TEST_F(SelectTest, BrokenStoredMapsNameTheFieldAtFault) {
    nlohmann::json good = nlohmann::json::parse(testing_support::ReadFile(kStored));
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        std::string message;
    };
    // The messages are matched as substrings. Those that end after the field's name, such as
    // lookType and version, leave the wording of the reason free.
    const Case cases[] = {
        {"a position", [](nlohmann::json& j) { j["buttons"][3]["position"] = "up"; },
         "field 'buttons[3].position': expected [x, y]"},
        {"a level", [](nlohmann::json& j) { j["buttons"][0]["level"] = "nope"; },
         "field 'buttons[0].level': no level nope in the stored config"},
        {"a look", [](nlohmann::json& j) { j["lookType"] = "LAST_COMPLETE"; }, "field 'lookType'"},
        {"a version", [](nlohmann::json& j) { j["version"] = 2; }, "field 'version'"},
        {"a stray key", [](nlohmann::json& j) { j["colour"] = 1; }, "field 'colour': unknown field"},
        {"a missing key", [](nlohmann::json& j) { j.erase("worlds"); }, "field 'worlds': missing"},
    };
    for (const auto& c : cases) {
        nlohmann::json j = good;
        c.spoil(j);
        try {
            // The second argument is the name the error must open with, which is why the check
            // below puts it before each message.
            LevelMap::FromJson(j.dump(), "LevelSelect/Layout");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("LevelSelect/Layout: " + c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
    // The JSON library's own exceptions do not derive from std::runtime_error, so for this to pass
    // the loader has to turn a parse error into its own kind.
    EXPECT_THROW(LevelMap::FromJson("{\"version\": 1,", "LevelSelect/Layout"), std::runtime_error);
    // The largest double is about 1.8e308; the library reports a larger literal as out of range,
    // again with a type that is not std::runtime_error.
    EXPECT_THROW(LevelMap::FromJson("{\"version\": 2e7663}", "LevelSelect/Layout"), std::runtime_error)
        << "a number no double holds";
}

TEST_F(SelectTest, TheAuthoringStepRefusesCataloguesAndDescriptionsItCannotLayOut) {
    auto description = LevelMapDescription::LoadShipped();
    // A gap in the worlds: the timeline could not map its worlds to groups.
    auto gap = LM::LevelConfig::FindActive();
    while (!gap->Groups()[1]->Levels().empty()) gap->Groups()[1]->RemoveLevel(0);
    // Group 1 has just lost its last level, so the worlds that remain no longer start at 1.
    try {
        BuildLevelMap(gap, description);
        ADD_FAILURE() << "a gap was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the worlds must be groups 1 to N"), std::string::npos) << e.what();
    }
    // Each bad description starts from the shipped one and changes a single value, so nothing else
    // can be the cause of the refusal.
    auto noBonus = description;
    noBonus.bonus->level = "Bonus 7";
    EXPECT_THROW(BuildLevelMap(LM::LevelConfig::FindActive(), noBonus), std::runtime_error);
    auto noTemplate = description;
    noTemplate.buttonTemplate = "LevelSelect/Nothing";
    EXPECT_THROW(BuildLevelMap(LM::LevelConfig::FindActive(), noTemplate), std::runtime_error);
    // Runs after all three refusals: a build that throws may not leave level buttons behind for
    // later scene lookups to find.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<LM::UI::Components::LevelButton>().empty())
        << "nothing is left in the scene";

    try {
        // The path holds the single point [0, 0], and a line needs two. The template and renderer
        // are made-up names, yet the error has to be about the path.
        LevelMapDescription::FromJson(
            R"({"buttonTemplate": "x", "renderer": "y", "lookType": "FIRST", "paths": [[[0, 0]]]})",
            "LevelSelect/LayoutDescription");
        ADD_FAILURE() << "a one-point path was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("field 'paths[0]'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace select_test
