#include "engine/GpsTime.h"

#include "base/Truncate.h"
#include "res/StringTable.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{

// The date arithmetic counts years from 1 March 1900; these are its fixed factors, multiplied, never
// divided, so the truncations fall where they always did.
constexpr double kOneOverDay = 1.1574074074074073e-5;
constexpr double kOneOverYear = 0.0027378507871321013;
constexpr double kOneOverMonth = 0.032679738562091505;
constexpr double kDaysPerYear = 365.25;
constexpr double kDaysPerMonth = 30.6;
constexpr double kDayNumberOffset = 29165.0; // 1980-01-06 counted from 1900-03-01
constexpr int kBaseYear = 1900;
constexpr int kMonthsFromMarch = 12;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

constexpr std::array<const char*, 12> kMonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

bool IsMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

SplitGpsTime SplitTime(GpsTime t)
{
    const int dayNumber = TruncToInt32(t * kOneOverDay);
    return {dayNumber, t - dayNumber * kSecondsPerDay};
}

CalendarDate DayNumberToDate(int dayNumber)
{
    const double d = dayNumber + kDayNumberOffset;
    std::uint16_t year = TruncToUint16((d + 0.8) * kOneOverYear);
    const double daysIntoYear = d - TruncToUint16(year * kDaysPerYear);
    int month = TruncToInt32((daysIntoYear + 0.5) * kOneOverMonth);
    const int day = TruncToInt32(daysIntoYear) - TruncToInt32(month * kDaysPerMonth + 0.5) + 1;
    // Months count from March: January and February belong to the next calendar year.
    if (month > 9) {
        month -= kMonthsFromMarch;
        ++year;
    }
    return {year + kBaseYear, month + 3, day};
}

int DateToDayNumber(int year, int month, int day)
{
    int y = year - kBaseYear;
    int m = month - 3;
    if (month < 3) {
        y = year - kBaseYear - 1;
        m = month + 9;
    }
    // `day` counts from 1, the day number from 0.
    return TruncToUint16(y * kDaysPerYear) + TruncToUint16(m * kDaysPerMonth + 0.5) + (day - 1) -
           static_cast<int>(kDayNumberOffset);
}

GpsTime DateTimeToGpsTime(int year, int month, int day, int hour, int minute, int second)
{
    const double secondOfDay =
        (static_cast<double>(hour) * kSecondsPerMinute + minute) * kSecondsPerMinute + second;
    return DateToDayNumber(year, month, day) * kSecondsPerDay + secondOfDay;
}

std::string TimeZoneSuffix(double localMinusUtc)
{
    // 64 bits: the lowest 32-bit offset has no 32-bit magnitude.
    const std::int64_t seconds = TruncToInt32(localMinusUtc);
    if (seconds == 0)
        return LoadString(kIdsUtc);
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    char text[64];
    std::snprintf(text, sizeof text, LoadString(seconds > 0 ? kIdsUtcPlus : kIdsUtcMinus),
                  static_cast<int>(magnitude / kSecondsPerHour),
                  static_cast<int>(magnitude % kSecondsPerHour / kSecondsPerMinute),
                  static_cast<int>(magnitude % kSecondsPerMinute));
    return text;
}

const char* MonthName(int month)
{
    return IsMonth(month) ? kMonthNames[month - 1] : "";
}

GpsTime DefaultStartTime(GpsTime nowLocal, double startTimeOfDay, double localMinusUtc)
{
    return std::floor(nowLocal / kSecondsPerDay) * kSecondsPerDay + startTimeOfDay - localMinusUtc;
}
