#pragma once

#include "almanac/CDecodeGpsData.h"

// Decodes one satellite block of a SEM almanac text. Lines 1 to 7 must each end with CR LF or LF;
// line 1 is the PRN, lines 4 to 6 the orbit and clock, line 7 the health. `week` and `toa` are left
// as they are: the file's header gives them.
class CDecodeSemGpsData : public CDecodeGpsData
{
  public:
    int Decode(const char* record, unsigned length, GpsAlmanac* out) override;
};

// Reads the GPS week and time of applicability from line 2 of a SEM header block of `length`
// characters; true when both were there.
bool ParseSemHeader(const char* block, unsigned length, unsigned* week, unsigned long* toa);
// The number of satellite records line 1 of a SEM header announces; 0 when it gives none.
unsigned SemAnnouncedRecords(const char* block, unsigned length);
