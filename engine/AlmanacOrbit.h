#pragma once

#include "almanac/GpsAlmanac.h"
#include "engine/GpsTime.h"
#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"
#include "engine/PredictionSite.h"

// The GPS almanac entry points of the engine, on the Kepler model.

// x reduced to [0, 2 pi): x - trunc(x / 2 pi) * 2 pi, then 2 pi added while negative.
double Norm2Pi(double x);

using OrbitConstants = KeplerTerms;

OrbitConstants MakeOrbitConstants(const GpsAlmanac& almanac);

// The almanac orbit at `t`; `constants` must come from the same almanac.
SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, const OrbitConstants& constants, GpsTime t);
inline SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, GpsTime t)
{
    return AlmanacOrbit(almanac, MakeOrbitConstants(almanac), t);
}

// ObserveKeplerBlock on the almanac's terms.
void ObserveBlock(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  const GpsTime* times, int count, ObservationBlock& out);

// The reference evaluation of one instant into row `row` of `out`: KeplerPosition and
// PredictionSite::LineOfSight, with the standard library's mathematics; the block is measured against it.
void ObservePlain(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  GpsTime t, ObservationBlock& out, int row);
