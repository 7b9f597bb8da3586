// What the game keeps of the daily puzzles: the best stars per date, and
// the days in a row counted from them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/daily/DailyRecord.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"

namespace {

// Dereferences the parse result without a check, so the text must be a well-formed date such as
// the literals used below.
DailyDate Date(const char* text) { return *DailyDate::Parse(text); }

class DailyRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::Instance().Init();
        ASSERT_TRUE(SaveManager::Instance().IsReady());
    }
    // Copies the whole save store into a map from name to text, so two snapshots can be compared
    // and an unexpected write shows up as a difference.
    std::map<std::string, std::string> Values() const {
        std::map<std::string, std::string> out;
        for (const auto& name : SaveManager::Instance().Names()) out[name] = SaveManager::Instance().LoadVariable(name);
        return out;
    }
    engine::testing::Harness h;
};

TEST_F(DailyRecordTest, EachDateKeepsItsBestStarsAndNothingElseIsWritten) {
    const DailyDate day = Date("2027-03-10");
    EXPECT_FALSE(DailyRecord::Stars(day)) << "a save from before the daily puzzle has no days";
    EXPECT_EQ(DailyRecord::Streak(day), 0);
    // An unrelated entry goes in before the snapshot, so the comparison also covers a variable the
    // win must leave alone. The value comes first, the name second.
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    auto before = Values();

    ASSERT_TRUE(DailyRecord::RecordWin(day, 2));
    auto after = Values();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after["daily:2027-03-10"], "2");
    after.erase("daily:2027-03-10");
    EXPECT_EQ(after, before) << "only the day's own entry";

    // True means the win was accepted, not that the record improved: the stored 2 stays although 1
    // was reported.
    EXPECT_TRUE(DailyRecord::RecordWin(day, 1));
    EXPECT_EQ(DailyRecord::Stars(day), 2) << "a worse win keeps the best";
    EXPECT_TRUE(DailyRecord::RecordWin(day, 3));
    EXPECT_EQ(DailyRecord::Stars(day), 3);
    EXPECT_FALSE(DailyRecord::Stars(day.Plus(1)));
    // Stars outside 1 to 3 are refused, tried here one step past each end.
    EXPECT_FALSE(DailyRecord::RecordWin(day, 0)) << "a loss is no win";
    EXPECT_FALSE(DailyRecord::RecordWin(day, 4));

    // Committed with the win: a new run reads it back.
    testing_support::RestartGame();
    SaveManager::Instance().Init();
    EXPECT_EQ(DailyRecord::Stars(day), 3);
}

// Each case lists the days won, counted back from today, and the streak expected. The count starts
// today, or yesterday if today is not won yet, and stops at the first day missing: {6, 3, 2, 1, 0}
// gives 4, because day 4 is missing and day 6 is never reached.
TEST(DailyRecordStreakTest, CountsDaysInARowUpToTodayOrYesterday) {
    struct Case {
        const char* name;
        std::vector<int> wonDaysAgo;
        int streak;
    };
    for (const Case& c : {Case{"nothing won", {}, 0}, Case{"today", {0}, 1}, Case{"yesterday and today", {1, 0}, 2},
                          Case{"yesterday: alive until today ends", {1}, 1}, Case{"the day before: broken", {2}, 0},
                          Case{"a gap", {3, 2, 0}, 1}, Case{"four before a gap", {6, 3, 2, 1, 0}, 4},
                          Case{"today again and again", {0, 0, 0}, 1}}) {
        SCOPED_TRACE(c.name);
        // The cases share one process, so without this reset the wins of one case would count in
        // the next.
        testing_support::ResetGameState();
        engine::testing::Harness h;  // a data folder of its own
        SaveManager::Instance().Init();
        ASSERT_TRUE(SaveManager::Instance().IsReady());
        // Across a year's end.
        const DailyDate today = Date("2027-01-02");
        // 1 + ago % 3 keeps the stars within 1 to 3 while varying them: 0 days ago gives 1, 2 days
        // ago gives 3. Two days before 2027-01-02 is 2026-12-31, so the longer streaks cross the
        // year.
        for (int ago : c.wonDaysAgo) ASSERT_TRUE(DailyRecord::RecordWin(today.Plus(-ago), 1 + ago % 3));
        EXPECT_EQ(DailyRecord::Streak(today), c.streak);
    }
}

TEST_F(DailyRecordTest, AnEditedEntryCountsAsADayNotWon) {
    const DailyDate today = Date("2027-06-30");
    ASSERT_TRUE(DailyRecord::RecordWin(today.Plus(-2), 3));
    // Written straight under the day's key, since RecordWin refuses a 7. The streak then stops at
    // today and counts 1, although the day before yesterday was won.
    SaveManager::Instance().SaveVariable("7", DailyRecord::KeyOf(today.Plus(-1)));
    ASSERT_TRUE(DailyRecord::RecordWin(today, 1));
    EXPECT_FALSE(DailyRecord::Stars(today.Plus(-1)));
    EXPECT_EQ(DailyRecord::Streak(today), 1);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "are not 1 to 3"));
    // A real win of that day replaces it.
    ASSERT_TRUE(DailyRecord::RecordWin(today.Plus(-1), 2));
    EXPECT_EQ(DailyRecord::Streak(today), 3);
}

}  // namespace
