/*
 * Checks the conversions between GPS day numbers and calendar dates, against a few fixed days and
 * against std::chrono over every day from 0 to 36579. It also checks how a GPS time splits into a
 * day and a time of day, the time-zone suffix text, month names and lengths, and the default start
 * time. Each test stands alone and walks a small table of cases.
 */
#include "engine/GpsTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

struct DayCase {
    int dayNumber;
    CalendarDate date;
};

// Day 0 is 1980-01-06, day 54 is the leap day of 1980, and day 36579 is 2080-02-29, the last day
// the range test covers.
constexpr DayCase kDayCases[] = {
    {0, {1980, 1, 6}},     {54, {1980, 2, 29}},   {59, {1980, 3, 5}},
    {7168, {1999, 8, 22}}, {14336, {2019, 4, 7}}, {36579, {2080, 2, 29}},
};

TEST(GpsTimeTest, KnownDaysConvertBothWays)
{
    for (const DayCase& c : kDayCases) {
        EXPECT_EQ(DayNumberToDate(c.dayNumber), c.date) << "day " << c.dayNumber;
        EXPECT_EQ(DateToDayNumber(c.date.year, c.date.month, c.date.day), c.dayNumber)
            << "day " << c.dayNumber;
    }
}

// Every day of the supported range against the standard library's proleptic Gregorian calendar.
TEST(GpsTimeTest, WholeSupportedRangeMatchesCivilCalendar)
{
    using namespace std::chrono;
    // Day n is this sys_days plus n days, so std::chrono's proleptic Gregorian calendar gives the
    // expected date for every day number in the loop.
    const sys_days epoch{year{1980} / January / 6};
    for (int dayNumber = 0; dayNumber <= 36579; ++dayNumber) {
        const year_month_day civil{epoch + days{dayNumber}};
        const CalendarDate expected{static_cast<int>(civil.year()), static_cast<int>(unsigned(civil.month())),
                                    static_cast<int>(unsigned(civil.day()))};
        ASSERT_EQ(DayNumberToDate(dayNumber), expected) << "day " << dayNumber;
        ASSERT_EQ(DateToDayNumber(expected.year, expected.month, expected.day), dayNumber)
            << "day " << dayNumber;
    }
}

// Beyond day 36579 the conversion is held to nothing: the next day need only not come out as the
// civil 2080-03-01.
TEST(GpsTimeTest, DayAfterSupportedRangeIsWrong)
{
    EXPECT_NE(DayNumberToDate(36580), (CalendarDate{2080, 3, 1}));
}

TEST(GpsTimeTest, SplitTimeAtDayEdges)
{
    struct Case {
        GpsTime t;
        int dayNumber;
        double timeOfDay;
    };
    // 86399.5 stays in day 0 and 86400 opens day 1. 14336 * 86400 + 28800 is 08:00 on 2019-04-07.
    // A negative time keeps day 0 and carries the sign in the time of day.
    const Case cases[] = {
        {0, 0, 0},   {86399.5, 0, 86399.5}, {86400, 1, 0}, {14336 * 86400.0 + 28800, 14336, 28800},
        {-1, 0, -1}, // truncation toward zero
    };
    for (const Case& c : cases) {
        const SplitGpsTime split = SplitTime(c.t);
        EXPECT_EQ(split.dayNumber, c.dayNumber) << c.t;
        EXPECT_EQ(split.timeOfDay, c.timeOfDay) << c.t;
    }
}

TEST(GpsTimeTest, DateTimeToGpsTimeAddsClockToDay)
{
    EXPECT_EQ(DateTimeToGpsTime(1980, 1, 6, 0, 0, 0), 0.0);
    EXPECT_EQ(DateTimeToGpsTime(2019, 4, 7, 8, 30, 15), 14336 * 86400.0 + 8 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(SplitTime(DateTimeToGpsTime(2080, 2, 29, 23, 59, 59)).dayNumber, 36579);
}

TEST(GpsTimeTest, TimeZoneSuffixTexts)
{
    struct Case {
        double offset;
        const char* text;
    };
    // Offsets are in seconds and their fraction is dropped. 0.4 and -0.9 give the bare "(UTC)"
    // with no leading space. 45296.9 gives 45296 = 12*3600 + 34*60 + 56, and -19800 is five and a
    // half hours west.
    const Case cases[] = {
        {0, "(UTC)"},
        {0.4, "(UTC)"},
        {-0.9, "(UTC)"},
        {3600, " (UTC + 01:00:00)"},
        {-19800, " (UTC - 05:30:00)"},
        {45296.9, " (UTC + 12:34:56)"},
        {-1, " (UTC - 00:00:01)"},
        {-1e300, " (UTC - 596523:14:08)"}, // saturated at the lowest 32-bit offset
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeZoneSuffix(c.offset), c.text) << c.offset;
}

TEST(GpsTimeTest, MonthNamesAndLengths)
{
    EXPECT_STREQ(MonthName(1), "jan");
    EXPECT_STREQ(MonthName(5), "may");
    EXPECT_STREQ(MonthName(12), "dec");
    EXPECT_STREQ(MonthName(0), "");
    EXPECT_STREQ(MonthName(13), "");
    EXPECT_EQ(DaysInMonth(1980, 2), 29);
    EXPECT_EQ(DaysInMonth(1981, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

// Only the local day of the first argument is kept, and its 15:30:05 is dropped. The second
// argument, 28800 s, is added as the time of day, and the third, 3600 s, is subtracted. That gives
// 2024-03-10 08:00:00 minus an hour.
TEST(GpsTimeTest, DefaultStartIsLocalDayPlusTimeOfDayInUtc)
{
    const GpsTime nowLocal = DateTimeToGpsTime(2024, 3, 10, 15, 30, 5);
    const GpsTime expected = DateTimeToGpsTime(2024, 3, 10, 8, 0, 0) - 3600;
    EXPECT_EQ(DefaultStartTime(nowLocal, 28800, 3600), expected);
    EXPECT_EQ(DefaultStartTime(DateTimeToGpsTime(2024, 3, 10, 0, 0, 0), 0, 0),
              DateTimeToGpsTime(2024, 3, 10, 0, 0, 0));
}

} // namespace
