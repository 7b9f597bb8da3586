// The achievements the game ships must keep matching the shipped catalogue
// and the game service's own list as the content grows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/text/Localization.h"
#include "game/achievements/AchievementConfig.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/LevelAchievement.h"
#include "game/achievements/StartAchievement.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/save/SaveManager.h"
#include "game/services/GameService.h"
#include "game/services/GooglePlayService.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"
#include "tests/support/GameReset.h"

namespace {

using AchievementSystem::AchievementConfig;
using AchievementSystem::AchievementManager;
using AchievementSystem::LevelAchievement;
using AchievementSystem::StartAchievement;
namespace LM = Tarn::LevelManager;

// Sets no resources root of its own, unlike the fixture with the small catalogue. The game state
// is reset before and after each test, so stars, completions and unlocks do not pass from one test
// to another.
class ShippedAchievementsTest : public ::testing::Test {
protected:
    ShippedAchievementsTest() { testing_support::ResetGameState(); }
    ~ShippedAchievementsTest() override { testing_support::ResetGameState(); }
    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's body, so both resets happen while the harness exists.
    engine::testing::Harness h;
};

TEST_F(ShippedAchievementsTest, EveryAchievementNamesShippedLevelsAndServiceIdentifiers) {
    auto assets = AchievementConfig::LoadAll();
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    ASSERT_FALSE(assets.empty());
    const auto* active = AchievementManager::Instance().Config();
    ASSERT_NE(active, nullptr);
    // A lower bound and not an exact count, so new achievements can be added without touching this
    // test.
    EXPECT_GE(active->Achievements().size(), 8u);

    const auto& catalogue = LM::LevelManager::Config();
    const auto service = ServiceAchievementList::Shipped();
    for (const auto& asset : assets) {
        // Made anew for each asset: an ID may appear in two assets, but not twice in one.
        std::set<std::string> ids;
        for (const auto& a : asset->Achievements()) {
            SCOPED_TRACE(a->Name);
            EXPECT_NE(service->Find(a->ID()), nullptr) << a->ID() << " is not in the service's list";
            EXPECT_TRUE(ids.insert(a->ID()).second) << a->ID() << " is configured twice";
            EXPECT_GT(a->Progress(), 0.f);
            if (auto* level = dynamic_cast<const LevelAchievement*>(a.get())) {
                for (const auto& id : level->_levels) {
                    auto found = LM::LevelConfigExtension::FindLevelByID(catalogue, id);
                    // Has to stop the test, since the next check reads through found.
                    ASSERT_NE(found, nullptr) << id << " is not in the catalogue";
                    // A played level: one of a world, or an extra one such as the bonus; never a screen.
                    EXPECT_NE(found->Type(), LM::Levels::LevelType::OTHER) << id;
                }
                // All goes by the catalogue and needs no list. The other types check the levels
                // they name, so with an empty list there is nothing left to fail and the first
                // event would send the achievement.
                if (level->_levelType != LevelAchievement::LevelType::All) {
                    EXPECT_FALSE(level->_levels.empty()) << "names no level: it would unlock at once";
                }
            }
        }
    }
}

// A world added to the catalogue needs its own achievement for completing it.
TEST_F(ShippedAchievementsTest, EveryWorldHasAnAchievementForCompletingIt) {
    const auto* active = AchievementManager::Instance().Config();
    ASSERT_NE(active, nullptr);
    // The level sets of achievements that ask for named levels to be completed; star achievements
    // and those over All are left out. Being sets, they match a world whatever the order of the
    // IDs, but only if the levels are exactly the same: one level added to a world breaks the
    // match.
    std::set<std::set<std::string>> completions;
    for (const auto& a : active->Achievements())
        if (auto* level = dynamic_cast<const LevelAchievement*>(a.get());
            level && !dynamic_cast<const StartAchievement*>(a.get()) &&
            level->_levelType != LevelAchievement::LevelType::All)
            completions.insert(std::set<std::string>(level->_levels.begin(), level->_levels.end()));
    int worlds = 0;
    for (const auto& group : LM::LevelManager::Config().Groups()) {
        std::set<std::string> levels;
        for (const auto& l : group->Levels())
            if (l->Type() == LM::Levels::LevelType::LEVEL) levels.insert(l->ID());
        // Only entries of type LEVEL were collected, so a group made up of screens or extras ends
        // up empty here and needs no achievement.
        if (levels.empty()) continue;
        ++worlds;
        EXPECT_TRUE(completions.count(levels)) << group->Name() << " has no achievement for completing all its levels";
    }
    // Keeps the test from passing on a catalogue where the loop found no worlds to check.
    EXPECT_GE(worlds, 2);
}

TEST_F(ShippedAchievementsTest, TheServiceListSpeaksEveryLanguageOfTheGame) {
    auto* table = engine::GameObject::Create("Localization")->AddComponent<engine::Localization>();
    const auto languages = table->Languages();
    ASSERT_FALSE(languages.empty());
    const auto service = ServiceAchievementList::Shipped();
    ASSERT_FALSE(service->Achievements().empty());
    for (const auto& a : service->Achievements()) {
        for (const auto& language : languages) {
            SCOPED_TRACE(a.Id + " " + language);
            // The count comes first because at throws on a language that is missing; this way a
            // gap is reported as a failure under its trace and the loop goes on.
            EXPECT_FALSE(a.Name.count(language) == 0 || a.Name.at(language).empty());
            EXPECT_FALSE(a.Description.count(language) == 0 || a.Description.at(language).empty());
        }
    }
}

// Plays out the end of a win by hand, in an order that matters: the stars are stored before the
// star event and the level is marked complete before the level event, because each condition reads
// the catalogue at the moment its event arrives.
TEST_F(ShippedAchievementsTest, WinningTheFirstLevelUnlocksFirstWinInTheLocalService) {
    GameService::Initialize(false, false, true);
    h.Step();
    ASSERT_TRUE(GameService::IsGameServiceEnabled());

    const auto& catalogue = LM::LevelManager::Config();
    auto first = LM::LevelConfigExtension::FindLevelByName(catalogue, "Level 1-1");
    ASSERT_NE(first, nullptr);
    first->AddVariable("Stars", "3");
    AchievementManager::DipatchEvent(AchievementManager::kMaxMoves);
    AchievementManager::DipatchEvent(AchievementManager::kStarComplete);
    first->SetIsComplete(true);
    AchievementManager::DipatchEvent(AchievementManager::kLevelComplete);

    EXPECT_TRUE(LocalGameClient::IsUnlocked("quadrelle.first_win"));
    EXPECT_TRUE(LocalGameClient::IsUnlocked("quadrelle.perfect_solve"));
    // One level won with three stars is not enough for these two.
    EXPECT_FALSE(LocalGameClient::IsUnlocked("quadrelle.world1_complete"));
    EXPECT_FALSE(LocalGameClient::IsUnlocked("quadrelle.stars_opening"));
    // A star text that is not a whole number would show up here as a warning.
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
