#include "engine/GlonassOrbit.h"

#include "engine/GlonassConstants.h"
#include "engine/GlonassStateIntegrator.h"

#include <cmath>

namespace
{

bool HasOrbit(const GlonassEphemeris& e)
{
    for (double v : {e.x, e.y, e.z, e.vx, e.vy, e.vz, e.ax, e.ay, e.az}) {
        if (!std::isfinite(v))
            return false;
    }
    return std::hypot(e.x, e.y, e.z) > kGlonassEarthRadius;
}

// False for an instant that is not a number, too.
bool WithinSpan(double dt)
{
    return std::fabs(dt) <= kGlonassEphemerisSpan;
}

} // namespace

std::optional<SatelliteState> GlonassEphemerisState(const GlonassEphemeris& ephemeris, double t)
{
    std::optional<SatelliteState> state;
    GlonassEphemerisSeries(ephemeris, &t, 1, &state);
    return state;
}

void GlonassEphemerisSeries(const GlonassEphemeris& ephemeris, const double* times, int count,
                            std::optional<SatelliteState>* out)
{
    for (int i = 0; i < count; ++i)
        out[i].reset();
    if (!HasOrbit(ephemeris))
        return;
    const GlonassStateIntegrator atTb(
        {ephemeris.x, ephemeris.y, ephemeris.z, ephemeris.vx, ephemeris.vy, ephemeris.vz},
        {ephemeris.ax, ephemeris.ay, ephemeris.az});
    // Ascending instants after tb, then descending ones before it, each walking away from tb.
    GlonassStateIntegrator forward = atTb;
    for (int i = 0; i < count; ++i) {
        const double dt = times[i] - ephemeris.reference;
        if (dt >= 0 && WithinSpan(dt))
            out[i] = forward.StateAt(dt);
    }
    GlonassStateIntegrator backward = atTb;
    for (int i = count - 1; i >= 0; --i) {
        const double dt = times[i] - ephemeris.reference;
        if (dt < 0 && WithinSpan(dt))
            out[i] = backward.StateAt(dt);
    }
}
