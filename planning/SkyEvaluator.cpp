#include "planning/SkyEvaluator.h"
#include "base/AngleUnits.h"

#include "engine/Datum.h"
#include "engine/DopResult.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

// The time before which a satellite not known to be low stays low.
constexpr double kNever = -std::numeric_limits<double>::infinity();
// Elevation bounds hold for nearly circular orbits well clear of the ground only.
constexpr double kMaxBoundedEccentricity = 0.1;
constexpr double kMinBoundedRangeM = 1.0e6;
constexpr double kHighestSiteM = 6378137.0 + 10000.0; // equator radius plus the highest site
// The site's vertical, the ellipsoid's normal, leans from the geocentric one by up to 0.19 degrees.
constexpr double kVerticalLean = 0.2 * std::numbers::pi / 180;
// The bound below is the one of Keplerian ellipses of the records' elements, which the osculating
// orbits and the broadcast corrections leave by parts in ten thousand. The fastest changes below the
// mask come to 95 % of it (every satellite of 2023-01-01 over two days).
constexpr double kRateSafety = 1.25;
// Instants evaluated at once while a satellite is low: as many cost hardly more than one.
constexpr int kLowBatch = 8;

// An upper bound of how fast a satellite on an orbit of this shape can change its elevation as seen
// from any site on the ground while it is below `elevation` (rad): its fastest speed in the earth
// frame over its shortest distance from a site.
double MaxElevationRate(const SatelliteOrbit::Shape& shape, double elevation)
{
    const double e = shape.eccentricity;
    const double perigee = shape.smallestSemiMajorAxis * (1 - e);
    const double apogee = shape.semiMajorAxis * (1 + e);
    if (!(e >= 0 && e < kMaxBoundedEccentricity) || !(perigee > kHighestSiteM))
        return 0;
    // The distance from a site of radius R to a sphere of radius r at a geocentric elevation below
    // E >= 0 is -R sin e + sqrt(r^2 - R^2 cos^2 e) >= sqrt(r^2 - R^2) - R sin E.
    const double geocentric = std::max(0.0, elevation + kVerticalLean);
    const double shortestRange = std::sqrt(perigee * perigee - kHighestSiteM * kHighestSiteM) -
                                 kHighestSiteM * std::sin(std::min(geocentric, std::numbers::pi / 2));
    if (!(shortestRange > kMinBoundedRangeM))
        return 0;
    // The speed v - w x r in the frame that turns at w about z: |v|^2 + w^2 (x^2 + y^2) - 2 w h_z,
    // h_z = h cos i the angular momentum's share along z, which the earth's J2 keeps. |v| is at most
    // the speed at the lowest perigee, x^2 + y^2 the highest apogee's square, and h^2 = GM a (1 - e^2)
    // lies between GM perigee (1 + e) and GM a.
    const double w = kDatum.earthRate;
    const double momentum = shape.smallestCosInclination >= 0 ? std::sqrt(kDatum.gm * perigee * (1 + e))
                                                              : std::sqrt(kDatum.gm * shape.semiMajorAxis);
    const double speedSq = kDatum.gm * (1 + e) / perigee + w * w * apogee * apogee -
                           2 * w * momentum * shape.smallestCosInclination;
    return kRateSafety * std::sqrt(std::max(0.0, speedSq)) / shortestRange;
}

} // namespace

int SystemsShort(const SvSet& usable, const SystemMinima& minima)
{
    int lack = 0;
    for (const GnssSystem system : kGnssSystems) {
        const int minimum = minima[static_cast<std::size_t>(system)];
        if (minimum > 0)
            lack = std::max(lack, minimum - usable.OfSystem(system).Count());
    }
    return lack;
}

int SatellitesShort(const InstantSky& sky, const WindowCriteria& criteria)
{
    return std::max(criteria.minSats - sky.count, SystemsShort(sky.usable, criteria.minPerSystem));
}

SkyEvaluator::SkyEvaluator(const PredictionEngine& engine) : series_(std::size_t{kCatalogueSize} * kSkyChunk)
{
    engine_.LoadPredictionInputs(engine);
    candidates_ = engine_.Available().Without(engine_.Deselected());
    for (int sv = candidates_.First(); sv >= 0; candidates_.Next(sv)) {
        if (const auto shape = engine_.OrbitShape(sv))
            maxElevationRate_[sv] = MaxElevationRate(*shape, LowestVisible());
    }
    belowMaskUntil_.fill(kNever);
    dop_.Create();
}

double SkyEvaluator::LowestVisible() const
{
    // Truncation toward zero lets an angle up to a tenth under the mask reach it.
    return (engine_.ElevMinTenths() - 1) / kTenthsPerRadian;
}

bool SkyEvaluator::IsUsable(const SatelliteSample& sample) const
{
    if (sample.elTenths < engine_.ElevMinTenths() ||
        engine_.Site().skyline.Hides(sample.azTenths, sample.elTenths))
        return false;
    return engine_.UseCurtain() == 0 ||
           !engine_.Site().curtain.IsObstructed(sample.azTenths, sample.elTenths);
}

void SkyEvaluator::EvaluateSatellite(int sv, GpsTime first, double step, std::span<InstantSky> out)
{
    const int count = static_cast<int>(out.size());
    const std::span<SatelliteSample> series(series_.data() + static_cast<std::ptrdiff_t>(sv) * kSkyChunk,
                                            kSkyChunk);
    const double lowestVisible = LowestVisible();
    const double rate = maxElevationRate_[sv];
    // The instants before which the satellite is known to stay low are skipped. Once it is below the
    // mask it is looked at a few instants at a time, the last telling how long it must stay low; above
    // it, the rest of the series at once.
    int row = 0;
    while (true) {
        row = std::max(row, static_cast<int>(std::clamp(std::ceil((belowMaskUntil_[sv] - first) / step), 0.0,
                                                        static_cast<double>(count))));
        if (row == count)
            return;
        const bool low = belowMaskUntil_[sv] > kNever;
        const int rows = low ? std::min(kLowBatch, count - row) : count - row;
        engine_.EvaluateSeries(sv, first + row * step, step, rows, series.subspan(row, rows));
        const SatelliteOutages& outages = engine_.Outages();
        for (int i = row; i < row + rows; ++i) {
            if (IsUsable(series[i]) && (outages.Empty() || outages.At(sv, first + i * step) == nullptr))
                out[i].usable.Add(sv);
        }
        row += rows;
        const SatelliteSample& last = series[row - 1];
        belowMaskUntil_[sv] = rate > 0 && last.elevationRad < lowestVisible
                                  ? first + (row - 1) * step + (lowestVisible - last.elevationRad) / rate
                                  : kNever;
    }
}

void SkyEvaluator::Evaluate(GpsTime first, double step, std::span<InstantSky> out)
{
    out = out.first(std::min<std::size_t>(out.size(), kSkyChunk));
    for (InstantSky& sky : out)
        sky = InstantSky{};
    for (int sv = candidates_.First(); sv >= 0; candidates_.Next(sv))
        EvaluateSatellite(sv, first, step, out);
    for (std::size_t row = 0; row < out.size(); ++row) {
        InstantSky& sky = out[row];
        dop_.Begin(engine_.DopMode3D() != 0);
        // The views' order: lowest PRN first, with the line of sight kept with each sample.
        const GpsTime t = first + static_cast<double>(row) * step;
        for (int sv = sky.usable.First(); sv >= 0; sky.usable.Next(sv)) {
            const SatelliteSample& s = series_[static_cast<std::size_t>(sv) * kSkyChunk + row];
            dop_.Add(s.north, s.east, s.up, CatalogueSystem(sv));
            sky.beyondData = sky.beyondData || engine_.OrbitExtension(sv, t) > 0;
        }
        sky.count = sky.usable.Count();
        if (!dop_.CanSolve())
            continue;
        dop_.End();
        const double value = SelectDop(dop_.Result(), engine_.DopType());
        // A singular geometry leaves every value 0: no DOP.
        if (value > 0)
            sky.dop = value;
    }
}
