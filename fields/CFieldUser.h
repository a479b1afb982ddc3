#pragma once

#include "fields/CFieldNumber.h"

#include <string>

// A length in a unit the user chooses: the number on positions 1..14, the unit (two characters)
// after a blank.
class CFieldUser : public CFieldNumber
{
  public:
    static constexpr int kMaxDecimals = 12;
    static constexpr std::size_t kUnitLength = 2;

    CFieldUser();

    // Sets storage units per shown unit, the decimals (cut to 0..12) and the unit text (UTF-8, cut to
    // its first two characters in place; characters outside Latin-1 are shown as '?'). The number
    // is rewritten as 0 and the range becomes +-10^13 / 10^decimals.
    void SetUnit(double scale, std::string& unit, int decimals);
};
