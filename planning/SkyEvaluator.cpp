#include "planning/SkyEvaluator.h"

#include "engine/Datum.h"
#include "engine/DopResult.h"

#include <algorithm>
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

SkyEvaluator::SkyEvaluator(const PredictionEngine& engine) : series_(std::size_t{kCatalogueSize} * kSkyChunk)
{
    engine_.LoadPredictionInputs(engine);
    candidates_ = engine_.available.Without(engine_.deselected);
    for (int sv = 0; sv < kSatelliteCount; ++sv)
        maxElevationRate_[sv] = MaxElevationRate(engine_.Almanacs().slots[sv]);
    belowMaskUntil_.fill(-std::numeric_limits<double>::infinity());
    dop_.Create();
}

bool SkyEvaluator::IsUsable(const SatelliteSample& sample) const
{
    if (sample.elTenths < engine_.elevMinTenths)
        return false;
    return engine_.useCurtain == 0 || !engine_.site.curtain.IsObstructed(sample.azTenths, sample.elTenths);
}

int SkyEvaluator::EvaluateSatellite(int sv, GpsTime first, double step, std::span<InstantSky> out)
{
    const int count = static_cast<int>(out.size());
    // The instants before which the satellite is known to stay low are skipped.
    const int skipped = static_cast<int>(
        std::clamp(std::ceil((belowMaskUntil_[sv] - first) / step), 0.0, static_cast<double>(count)));
    if (skipped == count)
        return skipped;
    const std::span<SatelliteSample> series(series_.data() + static_cast<std::ptrdiff_t>(sv) * kSkyChunk,
                                            kSkyChunk);
    engine_.EvaluateSeries(sv, first + skipped * step, step, count - skipped, series);
    for (int row = skipped; row < count; ++row) {
        if (IsUsable(series[row - skipped]))
            out[row].usable.Add(sv);
    }
    // Truncation toward zero lets an angle up to a tenth under the mask reach it.
    const SatelliteSample& last = series[count - skipped - 1];
    const double lowestVisible = (engine_.elevMinTenths - 1) / kTenthsPerRadian;
    const double rate = maxElevationRate_[sv];
    if (rate > 0 && last.elevationRad < lowestVisible)
        belowMaskUntil_[sv] = first + (count - 1) * step + (lowestVisible - last.elevationRad) / rate;
    return skipped;
}

void SkyEvaluator::Evaluate(GpsTime first, double step, std::span<InstantSky> out)
{
    out = out.first(std::min<std::size_t>(out.size(), kSkyChunk));
    std::array<int, kCatalogueSize> skipped{};
    for (InstantSky& sky : out)
        sky = InstantSky{};
    for (int sv = candidates_.First(); sv >= 0; candidates_.Next(sv))
        skipped[sv] = EvaluateSatellite(sv, first, step, out);
    for (std::size_t row = 0; row < out.size(); ++row) {
        InstantSky& sky = out[row];
        dop_.Begin(engine_.dopMode3D != 0);
        // The views' order: lowest PRN first, with the line of sight kept with each sample.
        for (int sv = sky.usable.First(); sv >= 0; sky.usable.Next(sv)) {
            const SatelliteSample& s = series_[static_cast<std::size_t>(sv) * kSkyChunk + row - skipped[sv]];
            dop_.Add(s.north, s.east, s.up);
        }
        sky.count = sky.usable.Count();
        if (!dop_.CanSolve())
            continue;
        dop_.End();
        const double value = SelectDop(dop_.Result(), engine_.dopType);
        // A singular geometry leaves every value 0: no DOP.
        if (value > 0)
            sky.dop = value;
    }
}
