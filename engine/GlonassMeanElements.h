#pragma once

#include "almanac/OrbitRecords.h"
#include "engine/KeplerOrbit.h"

#include <optional>

// A broadcast ephemeris carried beyond its minutes: turned into the almanac elements whose almanac
// orbit (GlonassAlmanacState) passes through the ephemeris's position and velocity at tb. The almanac
// model holds the J2 secular rates and periodic terms, so these are the record's mean elements in the
// almanac's form, and the model carries them hours to days from tb in closed form. Against later
// records of a day's file the orbit stays within about 0.5 km after 6 h, 0.6 km after 12 h and
// 1.2 km after 23 h (medians; maxima 1.7, 2.1, 3.2 km), and as close to precise orbits; a J2
// integration of the state vector does as well at far greater cost, the held lunar-solar
// accelerations, which describe the orbit only near tb, worse (2.1 km median after 12 h).

// None for a record without a finite state on a bound orbit above the earth's surface, or one the
// fit does not close on to a millimetre.
std::optional<GlonassAlmanac> GlonassEphemerisAlmanac(const GlonassEphemeris& ephemeris);

// GlonassAlmanacState on GlonassEphemerisAlmanac, for an instant far from tb (GPS scale). Many
// instants from one record are cheaper through GlonassEphemerisAlmanac once.
std::optional<SatelliteState> GlonassExtendedState(const GlonassEphemeris& ephemeris, double t);
