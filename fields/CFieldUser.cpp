/*
 * A length in a unit the user chooses: SetUnit changes the scale, the number's decimals and range,
 * and the unit text behind the number, then writes the number as 0.
 */
#include "fields/CFieldUser.h"

#include "fields/FieldText.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kRangeBeforeDecimals = 1e13;

} // namespace

CFieldUser::CFieldUser()
    : CFieldNumber("          0.000 m ", "000000000000000 mm",
                   {.start = 1, .length = 14, .decimals = 3, .min = -999999999.999, .max = 9999999999.999})
{
}

void CFieldUser::SetUnit(double scale, std::string& unit, int decimals)
{
    SetScale(scale);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // Three decimals give a limit of 1e10; twelve give 10.
    const double limit = kRangeBeforeDecimals / std::pow(10.0, decimals);
    Number().SetFormat(decimals, -limit, limit);
    Number().Write(0.0);

    // The caller's string is cut in place, so it sees the unit as shown.
    unit = Utf8Prefix(unit, kUnitLength);
    // "number unit": a blank, then the unit padded so that a shorter unit clears a longer one.
    std::string shown = Utf8ToLatin1(unit);
    // A one-letter unit such as "m" becomes "m " and clears a longer unit written before.
    shown.resize(kUnitLength, ' ');
    // The blank sits directly after the number's last position.
    const int blank = Number().End() + 1;
    Put(blank, ' ');
    for (std::size_t k = 0; k < kUnitLength; ++k)
        Put(blank + 1 + static_cast<int>(k), shown[k]);
}
