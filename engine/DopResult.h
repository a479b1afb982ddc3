#pragma once

#include <string>

// DOP type codes, as the options store them.
inline constexpr int kDopGdop = 0;
inline constexpr int kDopPdop = 1;
inline constexpr int kDopHdop = 2;
inline constexpr int kDopVdop = 3;
inline constexpr int kDopTdop = 4;

// The dilutions of precision of one instant; 0 means not computed.
struct DopResult {
    double tdop = 0;
    double hdop = 0;
    double pdop = 0;
    double gdop = 0;
    double vdop = 0;
};

// The value of `dopType`; 0 for an unknown type.
double SelectDop(const DopResult& result, int dopType);

// "GDOP", "PDOP", "HDOP", "VDOP", "TDOP" by type code; empty for any other code.
const char* DopTypeName(int dopType);
// " (3D+T)" or " (2D+T)".
const char* DopModeText(int dopMode3D);
// "<name> (3D+T) : <value with one decimal>", or the 2D+T form.
std::string DopValueCaption(int dopType, int dopMode3D, double value);
