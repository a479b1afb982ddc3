#include "almanac/GpsCalendar.h"

#include <chrono>
#include <cmath>

namespace
{

constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerWeek = 604800;
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kMostDaysPerMonth = 31;

} // namespace

std::optional<int> DaysFromGpsEpoch(int year, int month, int day)
{
    using namespace std::chrono;
    if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsPerYear || day < 1 ||
        day > kMostDaysPerMonth)
        return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    constexpr sys_days kGpsEpoch = std::chrono::year{kFirstYear} / January / 6;
    const int days = static_cast<int>((sys_days{date} - kGpsEpoch).count());
    return days >= 0 ? std::optional<int>(days) : std::nullopt;
}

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
