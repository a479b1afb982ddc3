#include "fields/CFieldUint.h"

#include "base/Truncate.h"

#include <string>

namespace
{

constexpr int kRadix = 10;

// Decimal digits of `max` (the integer part of log10(max), plus 1); 1 for a max below 1.
int DigitCount(int max)
{
    int digits = 1;
    for (; max >= kRadix; max /= kRadix)
        ++digits;
    return digits;
}

} // namespace

CFieldUint::CFieldUint(int min, int max)
    : CField(std::string(static_cast<std::size_t>(DigitCount(max)), ' ') + "0",
             std::string(static_cast<std::size_t>(DigitCount(max)) + 1, '0'), 1.0),
      count_(AddSubField<CUFieldInt>(1, DigitCount(max), min, max))
{
}

void CFieldUint::SetValue(double value)
{
    StoreValue(value);
    count_.Write(TruncToInt32(ShownValue() + 0.5));
}

void CFieldUint::UpdateValue(Ui& /*ui*/)
{
    StoreShownValue(count_.Value());
}
