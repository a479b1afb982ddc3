/*
 * Hours, minutes and whole seconds in three integer sub-fields; the scale of 3600 makes the shown
 * value hours while the stored value stays in seconds. SetValue splits the magnitude in
 * whole-second steps, and UpdateValue sums the parts back into hours.
 */
#include "fields/CFieldTime.h"

#include "base/Truncate.h"
#include "fields/FieldNumbers.h"

#include <cmath>

namespace
{

constexpr double kSecondsPerHour = 3600.0;
constexpr double kMinutesPerHour = 60.0;
constexpr int kTwoDigits = 2;
constexpr int kHoursStart = 3;
constexpr int kMinutesStart = 6;
constexpr int kSecondsStart = 9;
// The hours go up to 24 so that 24h 0m 0s can be typed; InRange refuses anything beyond it.
constexpr int kMaxHours = 24;
constexpr int kLast = 59;
constexpr int kWholeSeconds = 1;

} // namespace

CFieldTime::CFieldTime()
    : CField("    0h 0m 0s      ", "00000h00m00s      ", kSecondsPerHour),
      hours_(AddSubField<CUFieldInt>(kHoursStart, kTwoDigits, 0, kMaxHours)),
      minutes_(AddSubField<CUFieldInt>(kMinutesStart, kTwoDigits, 0, kLast)),
      seconds_(AddSubField<CUFieldInt>(kSecondsStart, kTwoDigits, 0, kLast))
{
}

void CFieldTime::SetValue(double value)
{
    StoreValue(value);
    // 5400 seconds is shown as 1.5 hours and split into 1h 30m 0s.
    const Sexagesimal parts = SplitSexagesimal(std::fabs(FiniteValue(ShownValue())), kWholeSeconds);
    hours_.Write(TruncToInt32(parts.whole));
    minutes_.Write(parts.minutes);
    seconds_.Write(parts.secondSteps);
}

void CFieldTime::UpdateValue(Ui& /*ui*/)
{
    // 1h 30m 0s sums to 1.5 hours, stored as 5400 seconds.
    StoreShownValue(hours_.Value() + minutes_.Value() / kMinutesPerHour + seconds_.Value() / kSecondsPerHour);
}

bool CFieldTime::InRange() const
{
    // 24h 0m 1s is refused although each stretch is in range.
    const bool beyondWhole =
        hours_.Value() == hours_.Max() && (minutes_.Value() != 0 || seconds_.Value() != 0);
    return CField::InRange() && !beyondWhole;
}
