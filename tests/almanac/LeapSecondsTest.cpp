#include "almanac/LeapSeconds.h"

#include <gtest/gtest.h>

namespace
{

constexpr double kDay = 86400;
// Days from 1980-01-06 to the first day of a few months.
constexpr double k1981July = 542;
constexpr double k2017January = 13510;

TEST(LeapSecondsTest, CountsTheLeapSecondsSince1980)
{
    struct Case {
        double utc;
        int expected;
    };
    const Case cases[] = {
        {0, 0},
        {k1981July * kDay - 1, 0},
        {k1981July * kDay, 1},
        {k2017January * kDay - 1, 17},
        {k2017January * kDay, 18},
        {20000 * kDay, 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GpsMinusUtcAtUtc(c.utc), c.expected) << c.utc;
}

TEST(LeapSecondsTest, ConvertsBothWaysAcrossALeapSecond)
{
    for (double utc = k2017January * kDay - 3; utc <= k2017January * kDay + 3; utc += 0.5)
        EXPECT_DOUBLE_EQ(GpsToUtc(UtcToGps(utc)), utc) << utc;
    EXPECT_DOUBLE_EQ(UtcToGps(k2017January * kDay), k2017January * kDay + 18);
}

TEST(LeapSecondsTest, AStatedCountOnlyExtendsTheTable)
{
    EXPECT_EQ(GpsMinusUtcAtUtc(20000 * kDay, 19), 19);
    EXPECT_EQ(GpsMinusUtcAtUtc(20000 * kDay, 17), 18);
    // Before the table's last leap second a file's count does not apply.
    EXPECT_EQ(GpsMinusUtcAtUtc(k1981July * kDay, 18), 1);
}

} // namespace
