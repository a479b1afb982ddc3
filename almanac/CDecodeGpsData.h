#pragma once

#include "almanac/GpsAlmanac.h"

// Turns one record, as a reader cut it, into an almanac.
class CDecodeGpsData
{
  public:
    virtual ~CDecodeGpsData() = default;

    // Decodes `record` of `length` bytes. Returns the slot (PRN - 1; formats that carry the PRN as an
    // unsigned byte return it as an unsigned 16-bit number, so PRN 0 gives 65535) with `valid` set
    // to 1, or -1 when the record does not decode. Never reads past `length`.
    virtual int Decode(const char* record, unsigned length, GpsAlmanac* out);
};
