#include "fields/CFieldDms.h"
#include "base/AngleUnits.h"

#include "base/Truncate.h"
#include "fields/FieldNumbers.h"

namespace
{

constexpr int kDegreesEnd = 3;
constexpr int kMinutesStart = 5;
constexpr int kSecondsStart = 8;
constexpr int kTwoDigits = 2;
constexpr int kSecondsLength = 7;
constexpr int kSecondsDecimals = 4;
constexpr int kStepsPerSecond = 10000;
constexpr double kSecondsPerStep = 0.0001;
constexpr int kLastMinute = 59;
constexpr double kLastSecond = 59.9999;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;

} // namespace

CFieldDms::CFieldDms(std::string display, std::string layout, int degreesStart, int degreesMax)
    : CField(std::move(display), std::move(layout), kRadiansPerDegree),
      degrees_(AddSubField<CUFieldInt>(degreesStart, kDegreesEnd - degreesStart + 1, 0, degreesMax)),
      minutes_(AddSubField<CUFieldInt>(kMinutesStart, kTwoDigits, 0, kLastMinute)),
      seconds_(AddSubField<CUFieldReal>(kSecondsStart, kSecondsLength, kSecondsDecimals, 0.0, kLastSecond))
{
}

void CFieldDms::WriteDegrees(double magnitude)
{
    const Sexagesimal parts = SplitSexagesimal(magnitude, kStepsPerSecond);
    degrees_.Write(TruncToInt32(parts.whole));
    minutes_.Write(parts.minutes);
    seconds_.Write(parts.secondSteps * kSecondsPerStep);
}

bool CFieldDms::InRange() const
{
    const bool beyondWhole =
        degrees_.Value() == degrees_.Max() && (minutes_.Value() != 0 || seconds_.Value() != 0);
    return CField::InRange() && !beyondWhole;
}

double CFieldDms::ReadDegrees() const
{
    return degrees_.Value() + minutes_.Value() / kMinutesPerDegree + seconds_.Value() / kSecondsPerDegree;
}
