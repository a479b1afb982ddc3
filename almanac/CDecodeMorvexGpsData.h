#pragma once

#include "almanac/CDecodeGpsData.h"

// Decodes a fixed-column almanac record: PRN and week in decimal from position 20, the eight almanac
// words in hexadecimal from position 29, numbers separated by white space.
class CDecodeMorvexGpsData : public CDecodeGpsData
{
  public:
    int Decode(const char* record, unsigned length, GpsAlmanac* out) override;
};
