#include "almanac/GpsCalendar.h"

#include <cmath>

double GpsDayStart(int day)
{
    return day * kSecondsPerDay;
}

double GpsWeekStart(int week)
{
    return week * kSecondsPerWeek;
}

int GpsWeekAt(double seconds)
{
    return static_cast<int>(std::floor(seconds / kSecondsPerWeek));
}

bool IsTimeOfWeek(double seconds)
{
    return seconds >= 0 && seconds < kSecondsPerWeek;
}
