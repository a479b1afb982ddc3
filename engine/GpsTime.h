#pragma once

#include "base/CalendarDays.h"

#include <string>

// Seconds since 1980-01-06 00:00:00. The prediction's times are UTC readings on this count (local
// time is GpsTime + the time zone's offset at that instant); the orbits take them on the GPS scale,
// leap seconds added (almanac/LeapSeconds.h), as the almanacs' weeks and times of applicability are.
using GpsTime = double;

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kSecondsPerWeek = 604800.0;

// A GpsTime cut into a day number (days since 1980-01-06) and the seconds into that day.
struct SplitGpsTime {
    int dayNumber = 0;
    double timeOfDay = 0;
};

struct CalendarDate {
    int year = 1980;
    int month = 1; // 1..12
    int day = 6;   // 1..31

    bool operator==(const CalendarDate&) const = default;
};

SplitGpsTime SplitTime(GpsTime t);

// The calendar conversions keep the truncations of their fixed-point origins: they are exact from
// day 0 (1980-01-06) to day 36579 (2080-02-29) and wrong beyond it.
CalendarDate DayNumberToDate(int dayNumber);
int DateToDayNumber(int year, int month, int day);

GpsTime DateTimeToGpsTime(int year, int month, int day, int hour, int minute, int second);

// " (UTC + hh:mm:ss)", " (UTC - hh:mm:ss)" or "(UTC)" for an offset under one second.
std::string TimeZoneSuffix(double localMinusUtc);

// Lower-case three-letter month name, month 1..12; an empty text for any other month.
const char* MonthName(int month);

// The start of a prediction epoch when none is given: the local date of `nowLocal` at 00:00 plus
// `startTimeOfDay`, taken back to UTC.
GpsTime DefaultStartTime(GpsTime nowLocal, double startTimeOfDay, double localMinusUtc);
