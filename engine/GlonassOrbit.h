#pragma once

#include "almanac/OrbitRecords.h"
#include "engine/KeplerOrbit.h"

#include <optional>

// The GLONASS broadcast orbit: the state vector at tb integrated in the rotating PZ-90 frame under the
// central body, the J2 term, the centrifugal and Coriolis terms and the broadcast lunar-solar
// accelerations held constant (GlonassStateIntegrator). Instants are on the GPS scale.

// The held lunar-solar accelerations describe the orbit for minutes around tb; hours away
// GlonassExtendedState serves better, and an instant further than this from tb is refused, which
// bounds the integration.
inline constexpr double kGlonassEphemerisSpan = 86400; // s

// None for a record without a finite state above the earth's surface or an instant beyond the span.
std::optional<SatelliteState> GlonassEphemerisState(const GlonassEphemeris& ephemeris, double t);

// The same for `count` instants, each result equal to GlonassEphemerisState's. Instants sorted
// ascending are reached by one integration forward and one backward from tb; any other order gives
// the same results more slowly.
void GlonassEphemerisSeries(const GlonassEphemeris& ephemeris, const double* times, int count,
                            std::optional<SatelliteState>* out);
