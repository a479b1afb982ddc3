#pragma once

#include <chrono>
#include <optional>

// The GPS week and day count: weeks and days from 1980-01-06 00:00:00 on a continuous scale.

inline constexpr double kSecondsPerDay = 86400;
inline constexpr double kSecondsPerWeek = 604800;

// Days from 1980-01-06 to the Gregorian date year-month-day; none for a date that does not exist or
// lies before 1980-01-06 or after 9999-12-31.
constexpr std::optional<int> DaysFromGpsEpoch(int year, int month, int day)
{
    using namespace std::chrono;
    constexpr int kFirstYear = 1980;
    constexpr int kLastYear = 9999;
    if (year < kFirstYear || year > kLastYear || month < 1 || day < 1)
        return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    constexpr sys_days kGpsEpoch = std::chrono::year{kFirstYear} / January / 6;
    const int days = static_cast<int>((sys_days{date} - kGpsEpoch).count());
    return days >= 0 ? std::optional<int>(days) : std::nullopt;
}

double GpsDayStart(int day);
double GpsWeekStart(int week);
// The week an instant lies in.
int GpsWeekAt(double seconds);
// Whether `seconds` is a time within a week, [0, 604800).
bool IsTimeOfWeek(double seconds);
