#pragma once

#include "engine/PredictionSite.h"
#include "engine/SatelliteState.h"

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

// Every column of an ObservationBlock, for what treats them alike.
inline constexpr std::array kObservationColumns = {&ObservationBlock::satX,      &ObservationBlock::satY,
                                                   &ObservationBlock::satZ,      &ObservationBlock::range,
                                                   &ObservationBlock::rangeRate, &ObservationBlock::elevation,
                                                   &ObservationBlock::azimuth,   &ObservationBlock::north,
                                                   &ObservationBlock::east,      &ObservationBlock::up};

// Row `row` of `out` from a satellite's state: the line of sight from `site` and the range rate, with
// the standard library's mathematics. A state that is not a number gives a row that is not either.
void ObserveState(const SatelliteState& state, const PredictionSite& site, ObservationBlock& out, int row);
