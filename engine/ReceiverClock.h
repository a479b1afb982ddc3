#pragma once

#include "almanac/SatelliteId.h"

// The receiver clocks a multi-system receiver solves: one per system time. QZSS time is steered to
// GPS time, so QZSS shares the GPS clock as receivers solve it.
inline constexpr int kReceiverClockCount = 5;

constexpr int ReceiverClockOf(GnssSystem system)
{
    switch (system) {
    case GnssSystem::Gps:
    case GnssSystem::Qzss:
        return 0;
    case GnssSystem::Glonass:
        return 1;
    case GnssSystem::Galileo:
        return 2;
    case GnssSystem::BeiDou:
        return 3;
    case GnssSystem::Navic:
        return 4;
    }
    return 0;
}
