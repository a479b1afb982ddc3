#pragma once

#include "almanac/GpsAlmanac.h"
#include "engine/AlmanacOrbit.h"
#include "engine/GpsTime.h"
#include "engine/PredictionSite.h"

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

// Evaluates one satellite at times[0..count-1] (count at most kObservationBlockSize) into the first
// `count` rows of `out`. Where the build has a SIMD library, several instants go through one
// instruction on the widest unit the processor offers, without a true anomaly and with the terms of
// `constants`; every instant takes the same instructions wherever it stands in the block, so that a
// single instant gives the same bits as a full block. Otherwise each instant takes AlmanacOrbit and
// LineOfSight.
void ObserveBlock(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  const GpsTime* times, int count, ObservationBlock& out);

// The reference evaluation of one instant into row `row` of `out`: AlmanacOrbit and LineOfSight, each
// step written out as the orbit model states it; the fast path is measured against it.
void ObservePlain(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  GpsTime t, ObservationBlock& out, int row);
