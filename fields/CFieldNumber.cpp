/*
 * Single-number kinds: one real sub-field placed by the NumberStretch; SetValue writes the shown
 * value into it, and UpdateValue stores its value back through the scale.
 */
#include "fields/CFieldNumber.h"

CFieldNumber::CFieldNumber(std::string display, std::string layout, const NumberStretch& stretch)
    : CField(std::move(display), std::move(layout), 1.0),
      number_(
          AddSubField<CUFieldReal>(stretch.start, stretch.length, stretch.decimals, stretch.min, stretch.max))
{
}

void CFieldNumber::SetValue(double value)
{
    StoreValue(value);
    number_.Write(ShownValue());
}

void CFieldNumber::UpdateValue(Ui& /*ui*/)
{
    StoreShownValue(number_.Value());
}
