#include "almanac/LeapSeconds.h"

#include "almanac/GpsCalendar.h"

#include <array>

namespace
{

// Days from 1980-01-06 to year-month-01, for the table below.
constexpr int DaysFromGpsEpoch(int year, int month)
{
    return *::DaysFromGpsEpoch(year, month, 1);
}

static_assert(DaysFromGpsEpoch(2017, 1) == 1930 * 7); // GPS week 1930 began on 2017-01-01

// The UTC days on which GPS minus UTC became 1, 2, ... 18.
constexpr std::array<int, 18> kLeapDays = {
    DaysFromGpsEpoch(1981, 7), DaysFromGpsEpoch(1982, 7), DaysFromGpsEpoch(1983, 7),
    DaysFromGpsEpoch(1985, 7), DaysFromGpsEpoch(1988, 1), DaysFromGpsEpoch(1990, 1),
    DaysFromGpsEpoch(1991, 1), DaysFromGpsEpoch(1992, 7), DaysFromGpsEpoch(1993, 7),
    DaysFromGpsEpoch(1994, 7), DaysFromGpsEpoch(1996, 1), DaysFromGpsEpoch(1997, 7),
    DaysFromGpsEpoch(1999, 1), DaysFromGpsEpoch(2006, 1), DaysFromGpsEpoch(2009, 1),
    DaysFromGpsEpoch(2012, 7), DaysFromGpsEpoch(2015, 7), DaysFromGpsEpoch(2017, 1)};

int TableCount(double utc)
{
    int count = 0;
    for (const int day : kLeapDays) {
        if (utc >= day * kSecondsPerDay)
            ++count;
    }
    return count;
}

int WithStated(int table, std::optional<int> stated)
{
    return stated && *stated > table && table == static_cast<int>(kLeapDays.size()) ? *stated : table;
}

} // namespace

int GpsMinusUtcAtUtc(double utc, std::optional<int> stated)
{
    return WithStated(TableCount(utc), stated);
}

int GpsMinusUtcAtGps(double gps, std::optional<int> stated)
{
    // GPS time is at most a few dozen seconds ahead: take the count at the UTC that count gives.
    const int first = TableCount(gps);
    const int count = TableCount(gps - first);
    return WithStated(count, stated);
}
