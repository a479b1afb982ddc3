/*
 * A date in three sub-fields (month name, day, year): SetValue writes them from a day number,
 * UpdateValue reads them back, and InRange adds a day-in-month check to the sub-fields' own
 * ranges.
 */
#include "fields/CFieldDate.h"

#include "base/Truncate.h"
#include "engine/GpsTime.h"

#include <algorithm>

namespace
{

constexpr int kMonthStart = 2;
constexpr int kDayStart = 6;
constexpr int kDayLength = 2;
constexpr int kLastDayOfMonth = 31;
constexpr int kYearStart = 10;
constexpr int kYearLength = 4;
constexpr int kFirstYear = 1980;
// Years that can be typed, narrower than the dates that can be shown.
constexpr int kLastYear = 2035;

} // namespace

CFieldDate::CFieldDate()
    : CField("  oct 18, 1944    ", "  www 00, 0000    ", 1.0), month_(AddSubField<CUFieldMonth>(kMonthStart)),
      day_(AddSubField<CUFieldInt>(kDayStart, kDayLength, 1, kLastDayOfMonth)),
      year_(AddSubField<CUFieldInt>(kYearStart, kYearLength, kFirstYear, kLastYear))
{
}

void CFieldDate::SetValue(double value)
{
    StoreValue(value);
    // Truncated and clamped so the display always shows a convertible date, while the stored value
    // keeps what was given.
    const int dayNumber = std::clamp(TruncToInt32(ShownValue()), kFirstShownDay, kLastShownDay);
    const CalendarDate date = DayNumberToDate(dayNumber);
    month_.Write(date.month);
    day_.Write(date.day);
    year_.Write(date.year);
}

void CFieldDate::UpdateValue(Ui& /*ui*/)
{
    // The scale is 1, so the stored value is the day number itself.
    StoreShownValue(DateToDayNumber(year_.Value(), month_.Month(), day_.Value()));
}

bool CFieldDate::InRange() const
{
    return CField::InRange() && day_.Value() <= DaysInMonth(year_.Value(), month_.Month());
}
