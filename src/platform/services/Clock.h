#pragma once
// Local date and time, calendar helpers and the current culture's month names.
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

namespace Clock {
// The local date and time (or the fixed time set for tests).
DateTime Now();
// Tests: makes Now() return _time; nullopt returns to the real clock.
void SetFixedNow(std::optional<DateTime> _time);
// Makes Now() report the year, month and day of _date while the time of day runs on; nullopt returns to
// the real calendar.
void SetFixedDate(std::optional<DateTime> _date);

bool IsLeapYear(int _year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int _year, int _month);

// Month names January..December of the user's locale (LC_TIME from the environment); English when
// the locale gives none. _locale picks another locale by name ("C", "de_DE.UTF-8").
std::array<std::string, 12> MonthNames();
std::array<std::string, 12> MonthNames(const std::string& _locale);

// Custom format: yyyy, yy, MMMM (month name), MMM (short name), MM, M, dd, d, HH, H, mm, m, ss, s, fff;
// anything else is copied. "yyyy-MM-dd HH-mm-ss" gives "2025-03-07 14-05-09".
std::string Format(const DateTime& _time, std::string_view _format);
}  // namespace Clock
