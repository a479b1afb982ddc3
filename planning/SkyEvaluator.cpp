#include "planning/SkyEvaluator.h"

#include "base/Truncate.h"
#include "engine/Datum.h"

#include <cmath>
#include <limits>

namespace
{

constexpr double kTenthsPerRadian = 572.957795130823; // the engine's conversion to tenths
// Elevation bounds hold for nearly circular orbits well clear of the ground only.
constexpr double kMaxBoundedEccentricity = 0.1;
constexpr double kMinBoundedRangeM = 1.0e6;
constexpr double kHighestSiteM = 6378137.0 + 10000.0; // equator radius plus the highest site
constexpr double kRateSafety = 2.0;

// An upper bound of how fast a satellite on this orbit can change its elevation as seen from any site
// on the ground: its fastest speed in the earth frame over its shortest distance from a site.
double MaxElevationRate(const GpsAlmanac& a)
{
    const double e = a.eccentricity;
    const double perigee = a.semiMajorAxis * (1 - e);
    const double apogee = a.semiMajorAxis * (1 + e);
    const double shortestRange = perigee - kHighestSiteM;
    if (!(e >= 0 && e < kMaxBoundedEccentricity) || !(shortestRange > kMinBoundedRangeM))
        return 0;
    const double fastestInertial = std::sqrt(kDatum.gm * (1 + e) / perigee);
    const double frameSpeed = (kDatum.earthRate + std::fabs(a.rateRightAscension)) * apogee;
    return kRateSafety * (fastestInertial + frameSpeed) / shortestRange;
}

} // namespace

SkyEvaluator::SkyEvaluator(const PredictionEngine& engine)
    : almanacs_(engine.Almanacs()), site_(engine.site), elevMinTenths_(engine.elevMinTenths),
      useCurtain_(engine.useCurtain != 0), dopMode3D_(engine.dopMode3D != 0), dopType_(engine.dopType)
{
    candidates_.SetMask(engine.available.Mask() & ~engine.deselected.Mask());
    for (int sv = 0; sv < kSatelliteCount; ++sv) {
        orbits_[sv] = MakeOrbitConstants(almanacs_.slots[sv]);
        maxElevationRate_[sv] = MaxElevationRate(almanacs_.slots[sv]);
        belowMaskUntil_[sv] = -std::numeric_limits<double>::infinity();
    }
    dop_.Create();
}

bool SkyEvaluator::IsUsable(int sv, GpsTime t)
{
    if (t < belowMaskUntil_[sv])
        return false;
    const SatelliteState s = AlmanacOrbit(almanacs_.slots[sv], orbits_[sv], t);
    const SightLine sight = site_.LineOfSight(s.x, s.y, s.z);
    elevationRad_ = sight.elevation;
    azimuthRad_ = sight.azimuth;
    const std::int32_t elTenths = TruncToInt32(sight.elevation * kTenthsPerRadian);
    if (elTenths < elevMinTenths_) {
        // Truncation toward zero lets an angle up to a tenth under the mask reach it.
        const double lowestVisible = (elevMinTenths_ - 1) / kTenthsPerRadian;
        const double rate = maxElevationRate_[sv];
        if (rate > 0 && sight.elevation < lowestVisible)
            belowMaskUntil_[sv] = t + (lowestVisible - sight.elevation) / rate;
        return false;
    }
    if (!useCurtain_)
        return true;
    const std::int32_t azTenths = TruncToInt32(sight.azimuth * kTenthsPerRadian);
    return !site_.curtain.IsObstructed(azTenths, elTenths);
}

InstantSky SkyEvaluator::Evaluate(GpsTime t)
{
    InstantSky sky;
    dop_.Begin(dopMode3D_);
    for (int sv = candidates_.First(); sv >= 0; candidates_.Next(sv)) {
        if (!IsUsable(sv, t))
            continue;
        sky.usable.Add(sv);
        // The line of sight from the angles, as the views' DOP takes it from the samples.
        const double horizontal = std::cos(elevationRad_);
        dop_.Add(horizontal * std::cos(azimuthRad_), horizontal * std::sin(azimuthRad_),
                 std::sin(elevationRad_));
    }
    sky.count = sky.usable.Count();
    if (dop_.CanSolve()) {
        dop_.End();
        const double value = SelectDop(dop_.Result(), dopType_);
        // A singular geometry leaves every value 0: no DOP.
        if (value > 0)
            sky.dop = value;
    }
    return sky;
}
