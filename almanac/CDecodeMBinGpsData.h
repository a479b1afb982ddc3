#pragma once

#include "almanac/CDecodeGpsData.h"

#include <cstdint>
#include <vector>

// Checks and decodes a binary almanac frame: 0xFE, type letter, two bytes, PRN, week (big-endian),
// eight 3-byte words, checksum (big-endian), 0xFF.
class CDecodeMBinGpsData : public CDecodeGpsData
{
  public:
    CDecodeMBinGpsData();

    int Decode(const char* record, unsigned length, GpsAlmanac* out) override;

  private:
    std::vector<std::uint8_t> frame_; // the frame being unescaped, so the caller's record stays intact
};
