/*
 * Converts between date text, year-month-day fields and a count of days since 1970-01-01. Parse
 * accepts only what Check passes, and weekdays and date arithmetic go through the day number, so
 * month lengths and leap years need no special case there. Today reads a replaceable clock held in
 * one function-level static.
 */
#include "game/daily/DailyDate.h"

#include <cstdio>
#include <ctime>

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Whole digits of text[from, from + n), or -1.
int Digits(std::string_view text, std::size_t from, std::size_t n) {
    // Does no bounds check of its own; Check confirms the length of 10 before calling it.
    int value = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::function<DailyDate()>& Clock() {
    static std::function<DailyDate()> clock;
    return clock;
}

}  // namespace

std::string DailyDate::Check(std::string_view text) {
    // The length test comes first because it keeps the fixed indexes 4 and 7 inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return "expected a date YYYY-MM-DD, e.g. 2027-01-02";
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0) return "expected a date YYYY-MM-DD, e.g. 2027-01-02";
    if (y < 1) return "the year must be 0001 to 9999";
    if (m < 1 || m > 12) return "the month must be 01 to 12";
    // DaysIn indexes its table by month - 1, so the month's range has to be settled before this.
    // 2023-02-29 is refused here, since February 2023 has 28 days.
    if (d < 1 || d > DaysIn(y, m))
        return "the month " + std::string(text.substr(0, 7)) + " has " + std::to_string(DaysIn(y, m)) + " days";
    return {};
}

std::optional<DailyDate> DailyDate::Parse(std::string_view text) {
    if (!Check(text).empty()) return std::nullopt;
    return DailyDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
}

std::string DailyDate::Text() const {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year_, month_, day_);
    return out;
}

// Days from and to the civil calendar, counted in eras of 400 years
// (146097 days) from 0000-03-01, so a leap day ends each year.
long DailyDate::DayNumber() const {
    // January and February belong to the year that began the March before.
    const long y = year_ - (month_ <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
    // April (m = 1), 61 for May (m = 2).
    const long dayOfYear = (153 * (month_ + (month_ > 2 ? -3 : 9)) + 2) / 5 + day_ - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count from 0000-03-01 to 1970-01-01, so that day gives 0.
    return era * 146097 + dayOfEra - 719468;
}

DailyDate DailyDate::FromDayNumber(long days) {
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down to the era
    // before.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. The era's last day, 146096, becomes 145999
    // and gives year 399; undivided by this correction it would give 400.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return DailyDate(year, month, day);
}

int DailyDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    const long shifted = DayNumber() + 3;
    // The second + 7 keeps days before 1970 in range: day -4 gives -1, then 6, a Sunday.
    return static_cast<int>(((shifted % 7) + 7) % 7);
}

DailyDate DailyDate::Today() {
    if (Clock()) return Clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DailyDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void DailyDate::SetClockForTests(std::function<DailyDate()> clock) { Clock() = std::move(clock); }
