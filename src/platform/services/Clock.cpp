/*
 * Supplies local time, calendar arithmetic, month names and text built from date patterns. Now
 * reads the system clock unless a fixed time replaces the whole result; a fixed date replaces only
 * the calendar part. Format walks its pattern in runs of equal characters and takes month names
 * from the environment's locale. The two overrides are shared without a lock, so setting one must
 * not overlap a call to Now.
 */
#include "platform/services/Clock.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
std::optional<DateTime> FixedNow;
std::optional<DateTime> FixedDate;

constexpr std::array<const char*, 12> EnglishMonths = {"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};

std::string Padded(int _value, int _width) {
    char buffer[16] = {};
    // The width is a minimum: 7 at width 2 gives "07", but 2025 at width 2 stays "2025". The
    // buffer caps the result at 15 characters.
    std::snprintf(buffer, sizeof buffer, "%0*d", _width, _value);
    return buffer;
}

std::array<std::string, 12> NamesFrom(locale_t _locale, bool _abbreviated) {
    std::array<std::string, 12> names;
    for (int i = 0; i < 12; ++i) {
        // Relies on the month items having consecutive values, so MON_1 + 2 is March.
        const nl_item item = static_cast<nl_item>((_abbreviated ? ABMON_1 : MON_1) + i);
        const char* name = _locale ? nl_langinfo_l(item, _locale) : nullptr;
        const std::string english = EnglishMonths[static_cast<size_t>(i)];
        names[static_cast<size_t>(i)] = name && *name ? name : _abbreviated ? english.substr(0, 3) : english;
    }
    return names;
}

std::array<std::string, 12> Names(const std::string& _locale, bool _abbreviated) {
    // A private locale object: the process-wide locale stays as it is.
    locale_t locale = newlocale(LC_TIME_MASK, _locale.c_str(), static_cast<locale_t>(0));
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    // The names are copied into strings before freelocale, because the locale's own text may not
    // outlive it.
    std::array<std::string, 12> names = NamesFrom(locale, _abbreviated);
    if (locale) freelocale(locale);
    return names;
}
}  // namespace

namespace Clock {
DateTime Now() {
    // A fixed time wins over a fixed date, which is not looked at then.
    if (FixedNow) return *FixedNow;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime t;
    // tm counts years from 1900 and months from 0, so 125 and 2 become 2025 and 3.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    if (FixedDate) {
        t.year = FixedDate->year;
        t.month = FixedDate->month;
        t.day = FixedDate->day;
    }
    return t;
}

void SetFixedNow(std::optional<DateTime> _time) {
    FixedNow = _time;
}

void SetFixedDate(std::optional<DateTime> _date) {
    FixedDate = _date;
}

bool IsLeapYear(int _year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (_year % 4 == 0 && _year % 100 != 0) || _year % 400 == 0;
}

int DaysInMonth(int _year, int _month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (_month < 1 || _month > 12) return 0;
    return _month == 2 && IsLeapYear(_year) ? 29 : Days[_month - 1];
}

std::array<std::string, 12> MonthNames() {
    return MonthNames("");
}

std::array<std::string, 12> MonthNames(const std::string& _locale) {
    return Names(_locale, false);
}

std::string Format(const DateTime& _time, std::string_view _format) {
    std::string out;
    size_t i = 0;
    // The run includes the character at i, so n is at least 1 and the loop always advances.
    auto run = [&](char _c) {
        size_t n = 0;
        while (i + n < _format.size() && _format[i + n] == _c) ++n;
        return n;
    };
    while (i < _format.size()) {
        const char c = _format[i];
        const size_t n = run(c);
        switch (c) {
            case 'y':
                // For 2025, "yyyy" gives "2025" and "yy" gives "25".
                out += n >= 4 ? Padded(_time.year, static_cast<int>(n))
                              : Padded(_time.year % 100, static_cast<int>(n));
                break;
            case 'M':
                if (n >= 3) {
                    // A month outside 1..12 adds no text here, which also keeps the index in
                    // range.
                    if (_time.month >= 1 && _time.month <= 12)
                        out += Names("", n == 3)[static_cast<size_t>(_time.month - 1)];
                } else
                    out += Padded(_time.month, static_cast<int>(n));
                break;
            case 'd':
                out += Padded(_time.day, static_cast<int>(n));
                break;
            case 'H':
                out += Padded(_time.hour, static_cast<int>(n));
                break;
            case 'm':
                out += Padded(_time.minute, static_cast<int>(n));
                break;
            case 's':
                out += Padded(_time.second, static_cast<int>(n));
                break;
            case 'f':
                // Padded first, then cut from the right: 45 ms becomes "045", so "ff" gives "04".
                out += Padded(_time.millisecond, 3).substr(0, std::min<size_t>(n, 3));
                break;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}
}  // namespace Clock
