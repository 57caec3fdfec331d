/*
 * Checks the calendar arithmetic, date patterns, replaceable current time and month names of
 * Clock. The fixed time and LC_ALL reach beyond one test, so the tests that change them also undo
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/services/Clock.h"

// 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and has 29.
// Months 0 and 13 give 0 days.
TEST(Clock, DaysInMonthKnowsLeapYears) {
    const struct {
        int year, month, days;
    } cases[] = {{2023, 1, 31}, {2023, 2, 28},  {2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
                 {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}};
    for (auto c : cases) EXPECT_EQ(Clock::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(Clock, FormatsDatesWithCustomPatterns) {
    // Month names follow the user's locale; pin it so the expected names hold on any machine.
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv; saved itself then only tells
    // whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    // Single-digit values show the padding: day 7 is "7" for d and "07" for dd, and 42 ms is "042"
    // for fff.
    const DateTime t{2025, 3, 7, 14, 5, 9, 42};
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH-mm-ss", "2025-03-07 14-05-09"},
        {"d/M/yy H:m:s", "7/3/25 14:5:9"},
        {"yyyy-MM-dd HH-mm-ss.fff", "2025-03-07 14-05-09.042"},
        {"[dd] x", "[07] x"},
        {"d MMM yyyy", "7 Mar 2025"},
        {"MMMM", "March"},
    };
    for (auto c : cases) EXPECT_EQ(Clock::Format(t, c.format), c.expected) << c.format;
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(Clock, FixedNowStandsInForTheClock) {
    const DateTime t{2030, 12, 31, 23, 59, 58, 0};
    Clock::SetFixedNow(t);
    EXPECT_EQ(Clock::Now(), t);
    // An empty value gives Now() back to the real clock.
    Clock::SetFixedNow(std::nullopt);
    const DateTime real = Clock::Now();
    EXPECT_GE(real.year, 2024);
    EXPECT_GE(real.month, 1);
    EXPECT_LE(real.month, 12);
    EXPECT_LE(real.day, Clock::DaysInMonth(real.year, real.month));
}

TEST(Clock, MonthNamesComeFromTheLocaleWithEnglishFallback) {
    const auto c = Clock::MonthNames("C");
    // The list counts from 0 while DateTime counts months from 1, so month 3 is entry 2.
    EXPECT_EQ(c[0], "January");
    EXPECT_EQ(c[4], "May");
    EXPECT_EQ(c[11], "December");
    EXPECT_EQ(Clock::MonthNames("no_SUCH.locale"), c);  // an unknown locale falls back
    for (const auto& name : Clock::MonthNames()) EXPECT_FALSE(name.empty());
}
