#pragma once

#include <optional>

// The GPS week and day count: weeks and days from 1980-01-06 00:00:00 on a continuous scale.

// Days from 1980-01-06 to the Gregorian date year-month-day; none for a date that does not exist or
// lies before 1980-01-06 or after 9999-12-31.
std::optional<int> DaysFromGpsEpoch(int year, int month, int day);

double GpsDayStart(int day);
double GpsWeekStart(int week);
// The week an instant lies in.
int GpsWeekAt(double seconds);
// Whether `seconds` is a time within a week, [0, 604800).
bool IsTimeOfWeek(double seconds);
