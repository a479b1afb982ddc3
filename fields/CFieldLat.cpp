/*
 * Latitude: the degree-minute-second base writes the magnitude, and a fourth sub-field at position
 * 16 holds the hemisphere letter; SetValue moves the sign into that letter and UpdateValue moves
 * it back.
 */
#include "fields/CFieldLat.h"

#include "fields/FieldNumbers.h"

#include <cmath>

namespace
{

constexpr int kDegreesStart = 2;
constexpr int kMaxDegrees = 90;
constexpr int kHemisphere = 16;

} // namespace

CFieldLat::CFieldLat()
    : CFieldDms("   0\xB0 0' 0.0000\"W ", "0000000000.00000W ", kDegreesStart, kMaxDegrees),
      hemisphere_(AddSubField<CUFieldChar>(kHemisphere, "NnSs"))
{
}

void CFieldLat::SetValue(double value)
{
    StoreValue(value);
    const double degrees = FiniteValue(ShownValue());
    WriteDegrees(std::fabs(degrees));
    // Zero is written as north.
    hemisphere_.Write(degrees >= 0 ? 'N' : 'S');
}

void CFieldLat::UpdateValue(Ui& /*ui*/)
{
    const double degrees = ReadDegrees();
    StoreShownValue(hemisphere_.Current() == 'S' ? -degrees : degrees);
}
