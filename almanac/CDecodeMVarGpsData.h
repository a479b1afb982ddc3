#pragma once

#include "almanac/CDecodeMorvexGpsData.h"

// Decodes both almanac record layouts: the fixed-column one through the base class, and the line
// layout: from the first "!", line 1 holds the PRN and the week in fields 1 and 2, line 2 exactly
// the eight almanac words in hexadecimal.
class CDecodeMVarGpsData : public CDecodeMorvexGpsData
{
  public:
    int Decode(const char* record, unsigned length, GpsAlmanac* out) override;
};
