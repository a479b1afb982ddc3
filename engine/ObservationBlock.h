#pragma once

#include <array>

inline constexpr int kObservationBlockSize = 64;

// Observations of one satellite at up to kObservationBlockSize instants, one column per quantity,
// with the meaning of the SvObservation fields.
struct ObservationBlock {
    using Column = std::array<double, kObservationBlockSize>;
    Column satX;
    Column satY;
    Column satZ;
    Column range;
    Column rangeRate;
    Column elevation;
    Column azimuth;
    Column north;
    Column east;
    Column up;
};
