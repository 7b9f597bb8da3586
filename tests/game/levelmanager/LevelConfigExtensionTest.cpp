/*
 * Checks the queries that look up catalogue entries and walk from one level to the next. Each test
 * loads RulesCatalogue, sometimes with a field edited first, and compares the answers with entries
 * whose place is known. The queries get the config as an argument, but HasNext also depends on the
 * current group and level held by LevelManager, so its test sets those before asking.
 */
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

using Q = LevelConfigExtension;

// The failure sits inside the try block and is reached only if f returns normally. An exception of
// another type is not caught here and fails the test by itself.
void ExpectGroupNotFound(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "expected an error";
    } catch (const LM::LevelManagerException& e) {
        EXPECT_STREQ(e.what(), "The Group ID was not found");
    }
}

TEST_F(CatalogueTest, GroupLookupsFailWithOneMessageLevelLookupsAnswerNothing) {
    LevelConfig& config = Use(RulesCatalogue());
    EXPECT_EQ(Q::FindGroupByID(config, "G3")->Name(), "World 2");
    EXPECT_EQ(Q::FindGroupByName(config, "World 2")->ID(), "G3");
    ExpectGroupNotFound([&] { Q::FindGroupByID(config, "g3"); });
    ExpectGroupNotFound([&] { Q::FindGroupByName(config, "World 9"); });
    auto stranger = std::make_shared<LM::Levels::Level>("Z", "Z", 0, LM::Levels::SceneInfo(), "", LevelType::LEVEL);
    ExpectGroupNotFound([&] { Q::FindGroup(config, stranger); });
    ExpectGroupNotFound([&] { Q::FindNextLevel(config, stranger, LevelType::LEVEL); });
    // A null level is the caller's mistake and gets a standard exception, unlike a level that
    // merely belongs to no group.
    EXPECT_THROW(Q::FindGroup(config, nullptr), std::invalid_argument);

    // A look-alike of a catalogue level finds the group by its ID.
    auto lookAlike = std::make_shared<LM::Levels::Level>("L21", "?", 0, LM::Levels::SceneInfo(), "", LevelType::EXTRA);
    EXPECT_EQ(Q::FindGroup(config, lookAlike)->ID(), "G3");

    EXPECT_EQ(Q::FindLevelByID(config, "nope"), nullptr);
    EXPECT_EQ(Q::FindLevelByName(config, "Level Select")->ID(), "S");
    EXPECT_EQ(Q::FindLevelByName(config, "level select"), nullptr);
}

TEST_F(CatalogueTest, ADuplicatedIdResolvesToTheFirstInCatalogueOrder) {
    json j = RulesCatalogue();
    j["Groups"][3]["Levels"][2]["ID"] = "L12";  // L22 now carries L12's ID
    LevelConfig& config = Use(j);
    auto first = config.Groups()[1]->Levels()[2];
    EXPECT_EQ(Q::FindLevelByID(config, "L12"), first);
    // The level passed in sits in G3, but the search goes by ID and stops at the first group
    // holding an L12, so the answer is G1.
    EXPECT_EQ(Q::FindGroup(config, config.Groups()[3]->Levels()[2])->ID(), "G1");
}

TEST_F(CatalogueTest, GetLevelsTypeKeepsCatalogueOrder) {
    LevelConfig& config = Use(RulesCatalogue());
    auto ids = [](const std::vector<LevelPtr>& v) {
        std::vector<std::string> out;
        for (auto& l : v) out.push_back(l->ID());
        return out;
    };
    EXPECT_EQ(ids(Q::GetLevelsType(config, LevelType::EXTRA)), (std::vector<std::string>{"E1", "X1", "E2"}));
    EXPECT_EQ(ids(Q::GetLevelsType(config, LevelType::LEVEL, G("G3"))), (std::vector<std::string>{"L21", "L22"}));
    // A group without entries of the type gives an empty list, not an error.
    EXPECT_TRUE(Q::GetLevelsType(config, LevelType::OTHER, G("G1")).empty());
    json noScreens = RulesCatalogue();
    noScreens["Groups"].erase(0);
    // Needed before the second Use, so that the level manager builds its config from the rewritten
    // asset instead of keeping the one it has.
    LevelManager::ResetForTests();
    EXPECT_TRUE(Q::GetLevelsType(Use(noScreens), LevelType::OTHER).empty());
}

TEST_F(CatalogueTest, FindNextLevelWalksForwardAcrossGroups) {
    LevelConfig& config = Use(RulesCatalogue());
    // An empty type accepts any entry, and a null next means that no level is expected.
    struct Case {
        const char* from;
        std::optional<LevelType> type;
        const char* next;
    } cases[] = {
        {"L11", std::nullopt, "E1"},                                         // the very next entry, whatever its type
        {"L11", LevelType::LEVEL, "L12"},   {"X1", std::nullopt, "E2"},      // past the group's end and the empty group
        {"L13", LevelType::LEVEL, "L21"},                                    // past the extras and the empty group
        {"S", LevelType::OTHER, nullptr},                                    // never wraps
        {"S", LevelType::LEVEL, "L11"},     {"L22", std::nullopt, nullptr},  // the last entry of the last group
        {"L22", LevelType::LEVEL, nullptr}, {"E2", LevelType::EXTRA, nullptr},
    };
    for (auto& c : cases) {
        LevelPtr next = Q::FindNextLevel(config, L(c.from), c.type);
        // A null result and a null expectation both become the word "nothing", so they can be
        // compared as text and a failure stays readable.
        EXPECT_EQ(next ? next->ID() : "nothing", c.next ? c.next : "nothing") << "from " << c.from;
    }
    // Compares pointers: the answer is the catalogue's own level, not a copy of it.
    EXPECT_EQ(Q::FindNextLevel(config, L("L11")), L("E1"));
}

TEST_F(CatalogueTest, FindNextLevelStartsAfterTheAuthoredIndex) {
    json j = RulesCatalogue();
    j["Groups"][1]["Levels"][0]["Index"] = 2;  // L11 claims to sit where L12 is
    LevelConfig& config = Use(j);
    // The walk goes by the level's Index, not its place in the list. L11 is at position 0 but
    // claims 2, so the search begins at 3 and finds L13; by position it would have found E1.
    EXPECT_EQ(Q::FindNextLevel(config, L("L11")), L("L13"));
}

TEST_F(CatalogueTest, HasNextStartsFromTheCurrentLevel) {
    LevelConfig& config = Use(RulesCatalogue());
    EXPECT_FALSE(Q::HasNext(config, LevelType::LEVEL)) << "no current group";

    LevelManager::SetCurrentGroup(G("G1"));
    LevelManager::SetCurrentLevel(L("X1"));
    EXPECT_TRUE(Q::HasNext(config, LevelType::LEVEL)) << "the last of its group, a later group has one";
    // Naming the current group keeps the search inside it. X1 is its last entry, so the levels of
    // G3 do not count here.
    EXPECT_FALSE(Q::HasNext(config, LevelType::LEVEL, G("G1")));
    EXPECT_TRUE(Q::HasNext(config, LevelType::LEVEL, G("G3"))) << "not in that group: from its first entry";
    // The only OTHER entries are in G0, before the current group, and the search does not wrap
    // round.
    EXPECT_FALSE(Q::HasNext(config, LevelType::OTHER));

    LevelManager::SetCurrentGroup(G("G3"));
    LevelManager::SetCurrentLevel(L("L21"));
    EXPECT_TRUE(Q::HasNext(config, LevelType::LEVEL));
    LevelManager::SetCurrentLevel(L("L22"));
    EXPECT_FALSE(Q::HasNext(config, LevelType::LEVEL)) << "nothing of that type follows anywhere";

    // The current level read through its fallback: the group's first entry.
    LevelManager::SetCurrentLevel(nullptr);
    // With no level set the search starts from E2, the first entry of G3, and L21 follows it.
    EXPECT_TRUE(Q::HasNext(config, LevelType::LEVEL, G("G3")));
    EXPECT_EQ(LevelManager::CurrentLevel(), L("E2"));

    // A current group that is not part of this catalogue.
    auto copy = LevelConfig::FindActive();
    // The copy holds equal IDs but different objects. G3 of the copy also has levels after E2, so
    // the answer is false only because the current group is not one of the copy's own.
    EXPECT_FALSE(Q::HasNext(*copy, LevelType::LEVEL));
}

}  // namespace
}  // namespace catalogue_test
