#pragma once

#include "almanac/CDecodeGpsData.h"

// Decodes one satellite block of a YUMA almanac text: lines of "label: value", in any order, the
// labels compared without case and white space. Angles are radians and the inclination is the full
// angle, so the values go into the record as written. The health is a decimal number, leading zeros
// included ("063" is 63). `week` is the file's week as written (10 bits in most files); the import
// turns it into a full week. A block lacking a field, or naming one twice, does not decode.
class CDecodeYumaGpsData : public CDecodeGpsData
{
  public:
    int Decode(const char* record, unsigned length, GpsAlmanac* out) override;
};
