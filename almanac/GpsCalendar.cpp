#include "almanac/GpsCalendar.h"

#include <cmath>

namespace
{

constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerWeek = 604800;

} // namespace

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
