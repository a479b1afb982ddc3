#pragma once

#include "almanac/RinexNavLines.h"

#include <optional>
#include <string>

// What the header of a RINEX navigation file says that the records need.
struct RinexNavHeader {
    int majorVersion = 0; // 2, 3 or 4
    // The system letter of a file of one system (G, R, E, C, J, I, S), or 'M' for a mixed file. A
    // version 2 file says it through its file type letter (N: GPS, G: GLONASS, H: SBAS, L or E:
    // Galileo, P: mixed).
    char system = 'M';
    std::optional<int> leapSeconds; // GPS minus UTC
    std::string errorText;          // why the text is no RINEX navigation file
};

// Reads the header lines up to END OF HEADER.
RinexNavHeader ReadRinexNavHeader(RinexNavLines& lines);
