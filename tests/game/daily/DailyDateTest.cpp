// The daily puzzle's calendar: the date text, weekdays and day counting.
#include <gtest/gtest.h>

#include "game/daily/DailyDate.h"

namespace {

TEST(DailyDateTest, ReadsOnlyRealDaysWrittenYyyyMmDd) {
    struct Case {
        const char* text;
        const char* says;  // empty: a date
    };
    // 2000 is a leap year because 400 divides it; 1900 is not, because only 100 does. Day 00 gets
    // the same message as a day past the month's end.
    for (const Case& c :
         {Case{"2027-01-02", ""}, Case{"2028-02-29", ""}, Case{"2000-02-29", ""}, Case{"0001-01-01", ""},
          Case{"9999-12-31", ""}, Case{"2027-02-29", "has 28 days"}, Case{"1900-02-29", "has 28 days"},
          Case{"2027-04-31", "has 30 days"}, Case{"2027-13-01", "month must be 01 to 12"},
          Case{"2027-00-10", "month must be 01 to 12"}, Case{"2027-01-00", "has 31 days"},
          Case{"0000-05-05", "year must be"}, Case{"2027-1-2", "YYYY-MM-DD"}, Case{"2027/01/02", "YYYY-MM-DD"},
          Case{"2027-01-02x", "YYYY-MM-DD"}, Case{"+027-01-02", "YYYY-MM-DD"}, Case{"", "YYYY-MM-DD"}}) {
        SCOPED_TRACE(c.text);
        const std::string why = DailyDate::Check(c.text);
        if (*c.says == 0) {
            EXPECT_EQ(why, "");
            ASSERT_TRUE(DailyDate::Parse(c.text));
            // Writing a date gives back the exact text it was read from, leading zeros included.
            EXPECT_EQ(DailyDate::Parse(c.text)->Text(), c.text);
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
            EXPECT_FALSE(DailyDate::Parse(c.text));
        }
    }
}

TEST(DailyDateTest, KnowsTheWeekdayAndCountsDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* text;
        int weekday;  // 0 Monday
        long dayNumber;
    };
    // Day 0 is 1 January 1970, a Thursday, hence weekday 3. The day before is -1 and must still
    // give 2, so the weekday cannot come from a plain remainder, which is negative there.
    for (const Case& c : {Case{"1970-01-01", 3, 0}, Case{"2000-01-01", 5, 10957}, Case{"2027-01-04", 0, 20822},
                          Case{"2027-01-10", 6, 20828}, Case{"1969-12-31", 2, -1}, Case{"2024-02-29", 3, 19782}}) {
        SCOPED_TRACE(c.text);
        auto date = *DailyDate::Parse(c.text);
        EXPECT_EQ(date.Weekday(), c.weekday);
        EXPECT_EQ(date.DayNumber(), c.dayNumber);
    }
    EXPECT_EQ(DailyDate::Parse("2027-12-31")->Plus(1).Text(), "2028-01-01");
    EXPECT_EQ(DailyDate::Parse("2028-03-01")->Plus(-1).Text(), "2028-02-29");
    // 2100 has no 29 February, unlike 2028 above.
    EXPECT_EQ(DailyDate::Parse("2100-03-01")->Plus(-1).Text(), "2100-02-28");
    // Every day of four centuries counts on by one, in order.
    DailyDate day = *DailyDate::Parse("1900-01-01");
    // 400 years hold 400 * 365 + 97 leap days = 146097 days. The variable day never changes, so
    // the bound stays fixed.
    for (long n = day.DayNumber(); n < day.DayNumber() + 146097; ++n) {
        DailyDate next = DailyDate::FromDayNumber(n + 1);
        ASSERT_EQ(next.DayNumber(), n + 1);
        ASSERT_LT(DailyDate::FromDayNumber(n), next);
        ASSERT_EQ(DailyDate::Parse(next.Text()), next);
    }
}

TEST(DailyDateTest, TodayIsTheFixedClocksWhileATestFixesIt) {
    DailyDate::SetClockForTests([] { return *DailyDate::Parse("2031-07-15"); });
    EXPECT_EQ(DailyDate::Today().Text(), "2031-07-15");
    // An empty function takes the fixed clock away again; it is shared, so later tests would
    // otherwise still be in 2031.
    DailyDate::SetClockForTests({});
}

}  // namespace
