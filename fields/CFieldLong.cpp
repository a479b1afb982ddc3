#include "fields/CFieldLong.h"

#include "fields/FieldNumbers.h"

#include <cmath>

namespace
{

constexpr int kDegreesStart = 1;
constexpr int kMaxDegrees = 180;
constexpr int kHemisphere = 16;
constexpr double kFullCircle = 360.0;

} // namespace

CFieldLong::CFieldLong()
    : CFieldDms("   0\xB0 0' 0.0000\"W ", "0000000000.00000W ", kDegreesStart, kMaxDegrees),
      hemisphere_(AddSubField<CUFieldChar>(kHemisphere, "EeWw"))
{
}

void CFieldLong::SetValue(double value)
{
    StoreValue(value);
    double degrees = ReduceDegrees(FiniteValue(ShownValue()));
    if (degrees > kMaxDegrees)
        degrees -= kFullCircle;
    WriteDegrees(std::fabs(degrees));
    hemisphere_.Write(degrees >= 0 ? 'E' : 'W');
}

void CFieldLong::UpdateValue(Ui& /*ui*/)
{
    const double degrees = ReadDegrees();
    StoreShownValue(hemisphere_.Current() == 'W' ? -degrees : degrees);
}
