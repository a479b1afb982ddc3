#pragma once

#include "almanac/OrbitRecords.h"

#include <vector>

// Merged navigation files now and then carry another satellite's GLONASS records under a slot for an
// hour or so: consecutive records of the slot then lie thousands of kilometres apart. A record's
// position follows from its neighbour's arc to within metres, so a gap beyond this limit breaks the
// slot's records into runs; a run shorter than every run it breaks from is foreign.
inline constexpr double kGlonassContinuityLimit = 10'000; // m

// Removes the foreign runs of `records` and gives the satellite of each record removed, in
// catalogue order. Records further apart than an arc reaches cannot be compared and stay.
std::vector<SatelliteId> DropDiscontinuousGlonass(std::vector<GlonassEphemeris>& records);
