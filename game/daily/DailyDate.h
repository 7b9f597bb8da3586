#pragma once
// A calendar day of the daily puzzle, as its text "YYYY-MM-DD" names it
// (the proleptic Gregorian calendar, years 1 to 9999), and today's on the
// device: the local date of its clock, or the one a test fixed.
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class DailyDate {
public:
    // 1970-01-01.
    DailyDate() = default;

    // The day "YYYY-MM-DD": four, two and two digits, a real day of the
    // calendar; none for anything else.
    static std::optional<DailyDate> Parse(std::string_view text);
    // What is wrong with text as a date, in plain words (empty when it is one).
    static std::string Check(std::string_view text);
    // The day so many days after 1970-01-01 (before it when negative).
    static DailyDate FromDayNumber(long days);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    // "YYYY-MM-DD".
    std::string Text() const;
    // Days since 1970-01-01.
    long DayNumber() const;
    // 0 Monday, 1 Tuesday, ... 6 Sunday.
    int Weekday() const;
    DailyDate Plus(long days) const { return FromDayNumber(DayNumber() + days); }

    auto operator<=>(const DailyDate&) const = default;

    // Today on the device: the local date of its clock, unless a test fixed it.
    static DailyDate Today();
    // Tests fix today (empty: the device's clock again).
    static void SetClockForTests(std::function<DailyDate()> clock);

private:
    DailyDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}
    int year_ = 1970, month_ = 1, day_ = 1;
};
