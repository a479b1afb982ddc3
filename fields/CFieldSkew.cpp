/*
 * A skew angle on the degree-minute-second base, with degrees from position 1 up to 360 and no
 * hemisphere sub-field.
 */
#include "fields/CFieldSkew.h"

#include "fields/FieldNumbers.h"

namespace
{

constexpr int kDegreesStart = 1;
constexpr int kMaxDegrees = 360;

} // namespace

CFieldSkew::CFieldSkew()
    : CFieldDms("   0\xB0 0' 0.0000\"  ", "0000000000.0000\"  ", kDegreesStart, kMaxDegrees)
{
}

void CFieldSkew::SetValue(double value)
{
    StoreValue(value);
    // Reduced to one turn before writing, since the display holds no sign.
    WriteDegrees(ReduceDegrees(FiniteValue(ShownValue())));
}

void CFieldSkew::UpdateValue(Ui& /*ui*/)
{
    StoreShownValue(ReadDegrees());
}
