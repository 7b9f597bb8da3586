/*
 * Checks the catalogue asset itself: how its JSON becomes a config, which files are refused, how
 * FindActive picks and copies an asset, and how levels are added and removed. Most tests write
 * small assets into the fixture's folder, while two point the resources at QUADRELLE_RESOURCE_DIR
 * to check the shipped files. A refused asset loads as null and its reason goes to the harness
 * log, so the tests of bad files clear the log before each load and then read the message from it.
 */
#include <map>
#include <set>

#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using engine::LogLevel;
using Behaviour = LevelConfig::UnlockNextBehaviour;

// An edit of the shipped catalogue has to keep what is pinned here: the screens are reached by
// fixed IDs and names, and each world by its position in the group list.
TEST_F(CatalogueTest, TheShippedCatalogueLoadsAsTheGameExpects) {
    // Replaces the root set by the fixture, so the test's own empty folder plays no part.
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    auto config = LevelConfig::FindActive();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->LevelBehaviour(), Behaviour::ON_BEFORE_COMPLETE);
    EXPECT_EQ(config->BehaviourType(), 2);
    EXPECT_TRUE(LM::Progress::Data::LevelConfigData::IsStorable(config->ID));
    const auto& groups = config->Groups();
    // The screens and at least two worlds. As an ASSERT it ends the test before the list is
    // indexed.
    ASSERT_GE(groups.size(), 3u);

    const auto& screens = groups[0]->Levels();
    // The first level of world 1 has these four entries before it, so it is shown as 4 - 3 = 1.
    // One more screen would shift every number shown by one.
    ASSERT_EQ(screens.size(), 4u) << "the level number shown subtracts 3 from the entries before a level";
    for (auto& s : screens) EXPECT_EQ(s->Type(), LevelType::OTHER) << s->Name();
    auto menu = LevelConfigExtension::FindLevelByName(*config, "Menu");
    auto select = LevelConfigExtension::FindLevelByName(*config, "Level Select");
    ASSERT_TRUE(menu && select);
    EXPECT_EQ(menu->ID(), "6867fb6f-74fc-4221-9d04-fe32682be65c");
    EXPECT_EQ(menu->SceneInfo().sceneName(), "Menu");
    EXPECT_EQ(select->ID(), "faf0cd70-c382-472e-a7de-cfef16e33048");
    EXPECT_EQ(select->SceneInfo().sceneName(), "LevelSelect");
    auto end = LevelConfigExtension::FindLevelByID(*config, "5d79e546-1fd9-456a-a532-2ddeab030980");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->SceneInfo().sceneName(), "End");

    // The screens lead to one another through these: each finds its entry.
    struct Entry {
        const char* id;
        const char* name;
        const char* scene;
    };
    for (const Entry& e :
         {Entry{CatalogueEntries::kMenuID, CatalogueEntries::kMenuName, "Menu"},
          Entry{CatalogueEntries::kLevelSelectID, CatalogueEntries::kLevelSelectName, "LevelSelect"},
          Entry{CatalogueEntries::kEndID, nullptr, "End"}, Entry{CatalogueEntries::kEditorID, nullptr, "Editor"}}) {
        auto entry = LevelConfigExtension::FindLevelByID(*config, e.id);
        ASSERT_TRUE(entry) << e.id;
        EXPECT_EQ(entry->SceneInfo().sceneName(), e.scene);
        // End and Editor have no name constant, so only their ID and scene are checked.
        if (e.name) {
            EXPECT_EQ(entry->Name(), e.name);
        }
    }

    // Lookups by ID return the first match, so a second level with the same ID could not be found
    // that way. insert reports false for an ID already in the set.
    std::set<std::string> ids;
    for (auto& g : groups)
        for (auto& l : g->Levels()) EXPECT_TRUE(ids.insert(l->ID()).second) << "duplicate ID " << l->ID();

    // Each world of the level document is the group of its number, with as
    // many levels, in order.
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    ASSERT_TRUE(text);
    std::map<int, int> documentWorlds;
    const GameLevelContainer document = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
    // Counts the levels of each world; a world seen for the first time starts from 0.
    for (auto& level : *document.Levels) ++documentWorlds[level.World()];
    ASSERT_GE(documentWorlds.size(), 2u);
    for (auto [w, size] : documentWorlds) {
        SCOPED_TRACE("world " + std::to_string(w));
        ASSERT_LT(static_cast<size_t>(w), groups.size());
        // The world's number is also its position: world 1 is groups[1], because the screens take
        // position 0.
        const auto& g = groups[static_cast<size_t>(w)];
        EXPECT_EQ(g->Index(), w);
        ASSERT_FALSE(g->Levels().empty());
        // The first entry's type tells a bonus world apart. Its Index has been checked by now,
        // while the lock, the count and the numbering below are not asked of it.
        if (g->Levels()[0]->Type() != LevelType::LEVEL) continue;  // a bonus world opens by its own rule
        EXPECT_EQ(g->Lock(), w != 1) << "only the first world starts unlocked";
        ASSERT_EQ(static_cast<int>(g->Levels().size()), size);
        for (size_t i = 0; i < g->Levels().size(); ++i) {
            const auto& l = g->Levels()[i];
            // Args counts from 1 while Index counts from 0: the third level of world 2 has Args
            // "2-3" and Index 2.
            EXPECT_EQ(l->Args(), std::to_string(w) + "-" + std::to_string(i + 1));
            EXPECT_EQ(l->Index(), static_cast<int>(i));
            EXPECT_EQ(l->Type(), LevelType::LEVEL);
            EXPECT_EQ(l->SceneInfo().sceneName(), "Level");
            // Only level 1-1 starts unlocked; the first level of every other world checked here is
            // locked too.
            EXPECT_EQ(l->Lock(), !(w == 1 && i == 0)) << l->Args();
        }
    }
}

TEST_F(CatalogueTest, FindActiveGivesAFreshDeepCopyEveryTime) {
    WriteAsset("catalogue.json", RulesCatalogue());
    auto asset = engine::Resources::Load<LevelConfig>("LevelConfiguration/catalogue");
    auto a = LevelConfig::FindActive();
    ASSERT_TRUE(a && asset);
    // The pointers must differ at all three depths, config, group and level. A shared group or
    // level would let play change the loaded asset.
    EXPECT_NE(a.get(), asset.get());
    EXPECT_NE(a->Groups()[1], asset->Groups()[1]);
    EXPECT_NE(a->Groups()[1]->Levels()[0], asset->Groups()[1]->Levels()[0]);
    EXPECT_EQ(a->Groups()[1]->Levels()[0]->ID(), "L11");

    // Changes the first copy at two depths, a variable on a level and a removal from a group. The
    // second copy must show neither: five levels again, and L11 without its Stars.
    a->Groups()[1]->Levels()[0]->AddVariable("Stars", "3");
    a->Groups()[1]->RemoveLevel(0);
    auto b = LevelConfig::FindActive();
    ASSERT_EQ(b->Groups()[1]->Levels().size(), 5u) << "the shared asset is never changed";
    EXPECT_FALSE(b->Groups()[1]->Levels()[0]->GetVariable("Stars"));
}

TEST_F(CatalogueTest, FindActiveTakesTheFirstActiveAssetInFileNameOrder) {
    json inactive = RulesCatalogue(), second = RulesCatalogue(), third = RulesCatalogue();
    inactive["ID"] = "A";
    inactive["IsActive"] = false;
    second["ID"] = "B";
    third["ID"] = "C";
    // Written in the order c, a, b, so the result cannot come from the order of writing. a.json
    // sorts first but is inactive, and b.json comes before c.json, which leaves B.
    WriteAsset("c.json", third);
    WriteAsset("a.json", inactive);
    WriteAsset("b.json", second);
    EXPECT_EQ(LevelConfig::FindActive()->ID, "B");

    // Making one active clears the others.
    auto c = engine::Resources::Load<LevelConfig>("LevelConfiguration/c");
    // Acts on the other loaded assets as well: B loses its flag, so FindActive passes over b.json
    // and reaches C.
    c->SetIsActive(true);
    EXPECT_FALSE(engine::Resources::Load<LevelConfig>("LevelConfiguration/b")->IsActive());
    EXPECT_TRUE(c->IsActive());
    EXPECT_EQ(LevelConfig::FindActive()->ID, "C");

    c->SetIsActive(false);
    // With no active asset the answer is null, so callers have to check for it.
    EXPECT_EQ(LevelConfig::FindActive(), nullptr);
}

TEST_F(CatalogueTest, AMissingFieldTakesTheModelsDefault) {
    // x leaves its Index out and takes its list position, while y sits at position 1 and keeps the
    // 7 it was given.
    auto config = LevelConfig::FromJson(R"({"Groups": [{"Levels": [{"ID": "x"}, {"ID": "y", "Index": 7}]}]})", "t");
    EXPECT_EQ(config->ID, "");
    EXPECT_FALSE(config->IsActive());
    EXPECT_EQ(config->LevelBehaviour(), Behaviour::NEVER);
    EXPECT_EQ(config->LoadingTemplate, "");
    const auto& g = config->Groups().at(0);
    EXPECT_FALSE(g->Lock());
    EXPECT_FALSE(g->IsComplete());
    EXPECT_TRUE(g->Levels()[0]->Lock()) << "a new level starts locked";
    EXPECT_EQ(g->Levels()[0]->Type(), LevelType::EXTRA);
    EXPECT_EQ(g->Levels()[0]->Index(), 0) << "a missing index is the list position";
    EXPECT_EQ(g->Levels()[1]->Index(), 7);

    // Enum fields accept a number as well as a name: LevelBehaviour 1 reads as ON_BEFORE_UNLOCK
    // and Type 2 as OTHER.
    auto numbers = LevelConfig::FromJson(R"({"LevelBehaviour": 1, "GroupBehaviour": "ON_BEFORE_COMPLETE",
        "Groups": [{"Levels": [{"Type": 2}]}]})",
                                         "t");
    EXPECT_EQ(numbers->LevelBehaviour(), Behaviour::ON_BEFORE_UNLOCK);
    EXPECT_EQ(numbers->GroupBehaviour(), Behaviour::ON_BEFORE_COMPLETE);
    EXPECT_EQ(numbers->Groups()[0]->Levels()[0]->Type(), LevelType::OTHER);
}

// Each case pairs a bad text with the pieces its error message must contain: the file, the path of
// the field, or what was expected there.
TEST_F(CatalogueTest, AMalformedAssetNamesTheFileAndWhere) {
    struct Case {
        const char* text;
        // The range cases sit just past a limit: 2147483648 is one more than a 32-bit int holds,
        // -2147483649 one less, and 18446744073709551615 is the largest unsigned 64-bit value.
        // 1e999 is too large even for a double, so its message names the file and not a field.
        std::vector<std::string> mentions;
    } cases[] = {
        {"{\"ID\": \"x\",\n \"Groups\": [}", {"bad.json", "byte 25", "line 2, column 13"}},
        {"", {"bad.json", "byte 1"}},
        {R"({"Groups": [{"Levels": [{"ID": "a"}, {"ID": "b", "Type": "BOSS"}]}]})",
         {"bad.json", "Groups[0].Levels[1].Type", "EXTRA, LEVEL, OTHER"}},
        {R"({"Groups": [{"Lock": "yes"}]})", {"Groups[0].Lock", "true or false"}},
        {R"({"Groups": [{"Levels": [{"SceneInfo": {"scene": "Menu"}}]}]})",
         {"Groups[0].Levels[0].SceneInfo.scene", "unknown field"}},
        {R"({"BehaviourType": 2.5})", {"BehaviourType", "whole number"}},
        {R"({"Groups": [{"Index": 1e999}]})", {"bad.json", "a number is too large"}},
        {R"({"Groups": [{"Index": 18446744073709551615}]})", {"Groups[0].Index", "out of range"}},
        {R"({"Groups": [{"Levels": [{"Index": 2147483648}]}]})", {"Groups[0].Levels[0].Index", "out of range"}},
        {R"({"BehaviourType": -2147483649})", {"BehaviourType", "out of range"}},
        {R"({"LevelBehaviour": 18446744073709551615})", {"LevelBehaviour", "NEVER, ON_BEFORE_UNLOCK"}},
        {R"({"Groups": {}})", {"'Groups'", "list"}},
        {R"([1, 2])", {"(top)", "object"}},
    };
    for (auto& c : cases) {
        // Every case reuses one file name, which works because WriteAsset clears the resource
        // cache before the next Load.
        WriteAsset("bad.json", std::string(c.text));
        // Cleared for each case, so the count of exactly one error below belongs to this text
        // alone.
        h.log().Clear();
        EXPECT_EQ(engine::Resources::Load<LevelConfig>("LevelConfiguration/bad"), nullptr) << c.text;
        ASSERT_EQ(h.log().Count(LogLevel::Error), 1u) << c.text;
        const std::string& message = h.log().Entries().back().message;
        for (auto& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message << "\nshould name " << m;
    }
}

// An ID holding a separator of the progress text would write a text that
// does not read back (a ':' or ';' cuts the entry, '=' drops a completion, a
// trailing '|' eats the next marker): the asset is refused.
TEST_F(CatalogueTest, AnIdTheSavedProgressCannotHoldRefusesTheAsset) {
    // Takes the characters from the constant itself, so one added there is tested here as well.
    for (char c : std::string(LM::Progress::Data::LevelConfigData::kReservedCharacters)) {
        const std::string bad = std::string("a") + c + "b";
        // The same bad ID is tried on the config, on a group and on a level. The group and the
        // level come second in their lists, after a valid one, so the path in the message has to
        // carry the real index and not just 0.
        struct Case {
            const char* field;
            // Mind the braces when changing these values: the JSON library turns a list made only
            // of pairs that start with a string into an object, and any other list into an array.
            json asset;
        } cases[] = {
            {"field 'ID'", {{"ID", bad}}},
            {"field 'Groups[1].ID'", {{"Groups", {{{"ID", "g0"}}, {{"ID", bad}}}}}},
            {"field 'Groups[0].Levels[1].ID'",
             {{"Groups", {{{"ID", "g0"}, {"Levels", {{{"ID", "l0"}}, {{"ID", bad}}}}}}}}},
        };
        for (auto& k : cases) {
            SCOPED_TRACE(std::string(k.field) + " holding " + c);
            WriteAsset("ids.json", k.asset);
            h.log().Clear();
            EXPECT_EQ(engine::Resources::Load<LevelConfig>("LevelConfiguration/ids"), nullptr);
            ASSERT_EQ(h.log().Count(LogLevel::Error), 1u);
            const std::string& message = h.log().Entries().back().message;
            for (const std::string& m :
                 {std::string("ids.json"), std::string(k.field), "'" + bad + "' holds '" + c + "'"})
                EXPECT_NE(message.find(m), std::string::npos) << message << "\nshould name " << m;
        }
    }
}

// Covers every asset in the folder, inactive ones included, whereas FindActive sees just one.
TEST_F(CatalogueTest, EveryIdOfTheShippedCatalogueFitsTheSavedProgress) {
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    auto assets = engine::Resources::LoadAll<LevelConfig>(LevelConfig::kFolder);
    // With no assets the loops below would pass without checking anything.
    ASSERT_FALSE(assets.empty());
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u) << "every asset loads";
    using LM::Progress::Data::LevelConfigData;
    for (auto& config : assets) {
        EXPECT_TRUE(LevelConfigData::IsStorable(config->ID)) << config->ID;
        for (auto& g : config->Groups()) {
            EXPECT_TRUE(LevelConfigData::IsStorable(g->ID())) << g->ID();
            for (auto& l : g->Levels()) EXPECT_TRUE(LevelConfigData::IsStorable(l->ID())) << l->ID();
        }
    }
}

// Levels start locked but groups start open, the same defaults a missing Lock field gets when an
// asset is read.
TEST_F(CatalogueTest, NewObjectsStartAsTheModelSays) {
    LM::Levels::Level level;
    EXPECT_TRUE(level.Lock());
    EXPECT_FALSE(level.IsComplete());
    EXPECT_TRUE(level.Variables().empty());
    LM::Groups::Group group;
    EXPECT_FALSE(group.Lock());
    EXPECT_FALSE(group.IsComplete());
}

TEST_F(CatalogueTest, AddAndRemoveLevelLogMisuseAndChangeNothing) {
    LevelConfig& config = Use(RulesCatalogue());
    auto extra =
        std::make_shared<LM::Levels::Level>("N", "New", 2, LM::Levels::SceneInfo("Level"), "", LevelType::EXTRA);

    config.AddLevel(extra);
    ASSERT_EQ(config.Groups()[0]->Levels().size(), 3u) << "no group given: the first one";
    EXPECT_EQ(config.Groups()[0]->Levels().back(), extra);
    // The same level twice in one group is refused with a logged error. Adding it to a second
    // group, as done further down, is allowed.
    config.AddLevel(extra, config.Groups()[0]);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "The level (New) already exist in the group (Screens)"));
    EXPECT_EQ(config.Groups()[0]->Levels().size(), 3u);

    config.AddLevel(extra, config.Groups()[3]);
    ASSERT_EQ(config.Groups()[3]->Levels().size(), 4u);
    // Each call takes the level out of one group, in catalogue order: this one from Screens, the
    // next from World 2, and the third finds it nowhere and logs the error.
    config.RemoveLevel(extra);
    EXPECT_EQ(config.Groups()[0]->Levels().size(), 2u) << "only the first group holding it loses it";
    EXPECT_EQ(config.Groups()[3]->Levels().size(), 4u);
    config.RemoveLevel(extra);
    config.RemoveLevel(extra);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "The level (New) wasn't found."));
    EXPECT_EQ(config.Groups()[3]->Levels().size(), 3u);

    // Removing by position from a group throws instead of logging. World 1 has five levels, so 9
    // is past the end.
    EXPECT_THROW(config.Groups()[1]->RemoveLevel(9), std::out_of_range);
}

TEST_F(CatalogueTest, FindFirstForSceneTellsWhetherTheNameIsShared) {
    json j = RulesCatalogue();
    j["Groups"][3]["Levels"][0]["Name"] = "L12";  // E2 now shares the name of L12
    LevelConfig& config = Use(j);
    bool hasMany = false;
    // The text is compared with the entry's Name, not with its scene. L12 in World 1 comes before
    // the renamed E2 in World 2, so it is the one returned, and hasMany reports the second match.
    EXPECT_EQ(config.FindFirstForScene("L12", hasMany), L("L12"));
    EXPECT_TRUE(hasMany);
    EXPECT_EQ(config.FindFirstForScene("L13", hasMany), L("L13"));
    EXPECT_FALSE(hasMany);
    // Set to true beforehand to show that a search without a match still writes false, so callers
    // need not reset the flag.
    hasMany = true;
    EXPECT_EQ(config.FindFirstForScene("l13", hasMany), nullptr) << "names compare exactly";
    EXPECT_FALSE(hasMany);
}

}  // namespace
}  // namespace catalogue_test
