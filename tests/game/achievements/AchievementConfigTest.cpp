// Configuration assets: reading every field of each kind, preparing them,
// the errors of a malformed asset, and the active flag.
#include "game/achievements/LevelAchievement.h"
#include "game/achievements/MovesAchievement.h"
#include "game/achievements/StartAchievement.h"
#include "tests/game/achievements/AchievementFixture.h"

namespace achievements_test {
namespace {

using AchievementSystem::LevelAchievement;
using AchievementSystem::MobileAchievement;
using AchievementSystem::MovesAchievement;
using AchievementSystem::StartAchievement;

TEST_F(AchievementTest, AnAssetReadsEveryFieldOfEachKindPrepared) {
    // The second argument is the name used for the asset in error messages. LevelType is given
    // once as a word and once as a number, and both forms have to be understood.
    auto config = AchievementConfig::FromJson(R"({
      "IsActive": true,
      "Achievements": [
        {"Kind": "Level Achievement", "Name": "World", "Id": "w", "Progress": 50, "LevelType": "Many", "Levels": ["L11", "L12"]},
        {"Kind": "Start Achievement", "Name": "Stars", "Id": "s", "Progress": 100, "LevelType": 1, "Levels": ["L11"], "LevelStars": 2},
        {"Kind": "Moves Achievement", "Name": "Moves", "Id": "m", "Progress": 12.5, "MinMoves": 9},
        {"Kind": "Level Achievement"}
      ]})",
                                              "inline");
    EXPECT_TRUE(config->IsActive());
    const auto& list = config->Achievements();
    // Fatal on a mismatch, because the list is indexed up to 3 below.
    ASSERT_EQ(list.size(), 4u);

    auto* w = dynamic_cast<LevelAchievement*>(list[0].get());
    // The second cast makes sure this is the plain kind and not a StartAchievement, which has the
    // level fields as well.
    ASSERT_TRUE(w && !dynamic_cast<StartAchievement*>(w));
    EXPECT_EQ(w->Name, "World");
    EXPECT_EQ(w->ID(), "w");
    EXPECT_FLOAT_EQ(w->Progress(), 50);
    EXPECT_EQ(w->_levelType, LevelAchievement::LevelType::Many);
    EXPECT_EQ(w->_levels, (std::vector<std::string>{"L11", "L12"}));
    // The event name is not a field of the asset; it comes from the kind when the achievement is
    // prepared, which FromJson has done by the time it returns.
    EXPECT_EQ(w->Event(), "LevelComplete");
    EXPECT_STREQ(w->KindName(), "Level Achievement");

    auto* s = dynamic_cast<StartAchievement*>(list[1].get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_levelType, LevelAchievement::LevelType::One);
    EXPECT_EQ(s->_levelStars, 2);
    EXPECT_EQ(s->Event(), "StarComplete");
    EXPECT_STREQ(s->KindName(), "Start Achievement");

    auto* m = dynamic_cast<MovesAchievement*>(list[2].get());
    ASSERT_TRUE(m);
    // Progress may be a fraction, whereas LevelStars has to be a whole number, as the malformed
    // cases below show.
    EXPECT_FLOAT_EQ(m->Progress(), 12.5f);
    EXPECT_EQ(m->_minMoves, 9);
    EXPECT_EQ(m->Event(), "MaxMoves");
    EXPECT_STREQ(m->KindName(), "Moves Achievement");

    // Defaults of a new achievement.
    auto* fresh = dynamic_cast<LevelAchievement*>(list[3].get());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Name, "New Achievement");
    EXPECT_EQ(fresh->_levelType, LevelAchievement::LevelType::All);
    EXPECT_TRUE(fresh->_levels.empty());
    for (const auto& a : list) EXPECT_FALSE(a->IsComplete());
}

TEST_F(AchievementTest, AMalformedAssetNamesTheFileAndWhere) {
    // A bad text and a part its error message must contain. Syntax errors are placed by line and
    // column: in the first case 3:20 is the stray comma, after two spaces, the 14 characters of
    // the quoted name, a colon, a space and the bracket. Other errors give the path of the field,
    // with list positions counted from 0, so the second level of the first achievement is
    // Achievements[0].Levels[1].
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"{\n  \"IsActive\": true,\n  \"Achievements\": [,]\n}", "bad.json:3:20: not valid JSON"},
        {"", "bad.json:1:1: not valid JSON"},
        {R"([])", "field '(top)': expected an object"},
        {R"({"IsActiv": true})", "field 'IsActiv': unknown field"},
        {R"({"IsActive": "yes"})", "field 'IsActive': expected true or false"},
        {R"({"Achievements": {}})", "field 'Achievements': expected a list"},
        {R"({"Achievements": [3]})", "field 'Achievements[0]': expected an object"},
        {R"({"Achievements": [{"Id": "x"}]})", "field 'Achievements[0].Kind': missing"},
        {R"({"Achievements": [{"Kind": "Level"}]})", "field 'Achievements[0].Kind': unknown kind \"Level\""},
        {R"({"Achievements": [{"Kind": "Level Achievement", "MinMoves": 3}]})",
         "field 'Achievements[0].MinMoves': unknown field"},
        {R"({"Achievements": [{"Kind": "Moves Achievement", "Levels": []}]})",
         "field 'Achievements[0].Levels': unknown field"},
        {R"({"Achievements": [{"Kind": "Level Achievement", "AchievementEvent": "MaxMoves"}]})",
         "field 'Achievements[0].AchievementEvent': unknown field"},
        {R"({"Achievements": [{"Kind": "Level Achievement", "LevelType": "Some"}]})",
         "field 'Achievements[0].LevelType': expected All, One or Many"},
        {R"({"Achievements": [{"Kind": "Level Achievement", "LevelType": 3}]})",
         "field 'Achievements[0].LevelType': expected All, One or Many"},
        {R"({"Achievements": [{"Kind": "Level Achievement", "Levels": ["a", 2]}]})",
         "field 'Achievements[0].Levels[1]': expected a level ID"},
        {R"({"Achievements": [{"Kind": "Moves Achievement", "Progress": "100"}]})",
         "field 'Achievements[0].Progress': expected a number"},
        {R"({"Achievements": [{"Kind": "Start Achievement", "LevelStars": 2.5}]})",
         "field 'Achievements[0].LevelStars': expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AchievementConfig::FromJson(c.text, "bad.json");
            // Reached when the text was accepted. It records a failure without leaving the loop,
            // so the remaining cases are still checked.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Searched for rather than compared, so the message may say more around the fragment.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(AchievementTest, ABrokenAssetIsLoggedAndSkipped) {
    // The file is valid JSON but names an unknown kind, which makes reading it fail as a whole.
    WriteText("a.json", R"({"IsActive": true, "Achievements": [{"Kind": "Nope"}]})");
    WriteAsset("b.json", Config({Moves("from-b")}));
    // The good asset still has to deliver its unlock although a broken one lies beside it in the
    // folder.
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"from-b@100"});
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "a.json"));
}

TEST_F(AchievementTest, MakingAnAssetActiveClearsTheOthers) {
    WriteAsset("a.json", Config({Moves("a")}));
    WriteAsset("b.json", Config({Moves("b")}));
    // The checks below rely on the order: a.json has to be assets[0] and b.json assets[1].
    auto assets = AchievementConfig::LoadAll();
    ASSERT_EQ(assets.size(), 2u);
    // Loading keeps the flags as written, even two at once; it is SetIsActive(true) that leaves a
    // single active asset.
    EXPECT_TRUE(assets[0]->IsActive() && assets[1]->IsActive());
    assets[1]->SetIsActive(true);
    EXPECT_FALSE(assets[0]->IsActive());
    EXPECT_TRUE(assets[1]->IsActive());
    // The manager has to go by the changed flags: a was active when loaded, yet nothing of it is
    // sent.
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"b@100"});
    assets[1]->SetIsActive(false);
    // Switching the active asset off does not switch another one back on, so now none is active.
    EXPECT_FALSE(assets[0]->IsActive());
}

TEST_F(AchievementTest, AddedAchievementsAreCopiedPrepared) {
    AchievementConfig config;
    auto moves = std::make_shared<MovesAchievement>();
    moves->Id = "added";
    // The fields are filled in directly instead of being read from an asset, so nothing has
    // prepared this achievement.
    moves->_progress = 100;
    config.AddAchievement(moves);
    EXPECT_THROW(config.AddAchievement(nullptr), std::invalid_argument);
    // Still one entry: the refused null was not added to the list.
    ASSERT_EQ(config.Achievements().size(), 1u);
    // Not prepared yet: no event.
    EXPECT_EQ(config.Achievements()[0]->Event(), "");
    // Copy makes new achievement objects and prepares them, which is why the copy has an event
    // name and a different address.
    auto copy = config.Copy();
    EXPECT_EQ(copy->Achievements()[0]->Event(), "MaxMoves");
    EXPECT_NE(copy->Achievements()[0].get(), moves.get());
    // The manager is handed the config whose achievement had no event name above. That the event
    // still finds it shows that the manager does not need a prepared config from its caller.
    AchievementManager::ResetForTests(&config);
    EXPECT_EQ(Dispatch("MaxMoves"), Sent{"added@100"});
}

}  // namespace
}  // namespace achievements_test
