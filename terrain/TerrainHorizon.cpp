#include "terrain/TerrainHorizon.h"

#include "base/AngleUnits.h"
#include "engine/Datum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{

constexpr double kRefraction = 0.13; // the coefficient of standard refraction
constexpr int kNearRays = TerrainSkyline::kAzimuthSteps;
constexpr int kFarRays = 720;                          // every half degree
constexpr int kTenthsPerFarRay = kNearRays / kFarRays; // 5
// Out to here the rays run every tenth of a degree: a slope a few hundred metres away fills degrees
// of azimuth, a ridge beyond a few kilometres a fraction of one.
constexpr double kNearReachM = 5000;
constexpr int kSamplesPerBoundCheck = 16;
constexpr double kNoSlope = -std::numeric_limits<double>::infinity();

// The radii of curvature of the datum at a latitude: along the meridian and across it.
struct EarthRadii {
    double meridian;
    double primeVertical;
};

EarthRadii RadiiAt(double sinLat)
{
    const double w2 = 1 - kDatum.eccentricitySq * sinLat * sinLat;
    const double primeVertical = kDatum.semiMajorAxis / std::sqrt(w2);
    return {primeVertical * kDatum.oneMinusEccSq / w2, primeVertical};
}

// A ray's position on the grid at distance d along the surface: row + dRow d + ddRow d², and so for
// the column; the second-order terms bend it along the great circle of its azimuth.
struct RayPath {
    double row;
    double col;
    double dRow;
    double dCol;
    double ddRow;
    double ddCol;
};

class HorizonSearch
{
  public:
    HorizonSearch(const ElevationMosaic& mosaic, double latitudeRad, double longitudeRad,
                  const TerrainReach& reach)
        : grid_(mosaic.grid), reach_(reach)
    {
        const double sinLat = std::sin(latitudeRad);
        const EarthRadii radii = RadiiAt(sinLat);
        meridian_ = radii.meridian;
        primeVertical_ = radii.primeVertical;
        cosLat_ = std::cos(latitudeRad);
        tanLat_ = sinLat / cosLat_;
        curvature_ = (1 - kRefraction) / (2 * std::sqrt(meridian_ * primeVertical_));
        siteRow_ = (grid_.northDeg - latitudeRad * kDegreesPerRadian) / grid_.latStepDeg;
        siteCol_ = (longitudeRad * kDegreesPerRadian - grid_.westDeg) / grid_.lonStepDeg;
        const double postSpacing = std::min(grid_.latStepDeg * kRadiansPerDegree * meridian_,
                                            grid_.lonStepDeg * kRadiansPerDegree * primeVertical_ * cosLat_);
        step_ = postSpacing / 2;
        highest_ = mosaic.highest;
    }

    bool SiteOnGrid() const { return grid_.Holds(siteRow_, siteCol_); }
    double GroundHeight() const { return grid_.HeightAt(siteRow_, siteCol_); }
    void SetGround(double groundM) { antennaTop_ = groundM + reach_.antennaHeightM; }

    // The steepest slope (rise over distance) of the ground seen along azimuth `azimuthRad` from
    // distance `from` out to `to` or the edge of the tiles; a ray with a steeper one already found
    // stops where nothing higher can follow. `crossedVoid` tells whether it stepped over a void.
    double RaySlope(double azimuthRad, double from, double to, double steepestKnown, bool& crossedVoid) const
    {
        const RayPath path = PathAt(azimuthRad);
        const double headroom = highest_ - antennaTop_;
        double steepest = kNoSlope;
        int untilCheck = 0;
        const auto steps = static_cast<std::int64_t>((to - from) / step_);
        for (std::int64_t i = 0; i <= steps; ++i) {
            const double d = from + static_cast<double>(i) * step_;
            const double row = path.row + (path.dRow + path.ddRow * d) * d;
            const double col = path.col + (path.dCol + path.ddCol * d) * d;
            if (!grid_.Holds(row, col))
                break;
            const double height = grid_.HeightAt(row, col);
            if (std::isnan(height)) {
                crossedVoid = true;
                continue;
            }
            const double drop = curvature_ * d * d;
            steepest = std::max(steepest, (height - drop - antennaTop_) / d);
            if (--untilCheck > 0)
                continue;
            untilCheck = kSamplesPerBoundCheck;
            // The highest post seen from here on lies under this slope, and lower the farther it
            // is once the earth's curve outruns a negative headroom.
            const double best = std::max(steepest, steepestKnown);
            if (headroom / d - curvature_ * d <= best && (headroom >= 0 || curvature_ * d * d >= -headroom))
                break;
        }
        return steepest;
    }

    // Whether the tiles reach out to `distance` along the azimuth.
    bool Reaches(double azimuthRad, double distance) const
    {
        const RayPath path = PathAt(azimuthRad);
        return grid_.Holds(path.row + (path.dRow + path.ddRow * distance) * distance,
                           path.col + (path.dCol + path.ddCol * distance) * distance);
    }

    double Step() const { return step_; }

  private:
    RayPath PathAt(double azimuthRad) const
    {
        const double sinAz = std::sin(azimuthRad);
        const double cosAz = std::cos(azimuthRad);
        const double r2 = meridian_ * primeVertical_;
        // Radians of latitude and longitude per metre, and per square metre.
        const double dLat = cosAz / meridian_;
        const double dLon = sinAz / (primeVertical_ * cosLat_);
        const double ddLat = -sinAz * sinAz * tanLat_ / (2 * r2);
        const double ddLon = sinAz * cosAz * tanLat_ / (r2 * cosLat_);
        const double rowsPerRadian = kDegreesPerRadian / grid_.latStepDeg;
        const double colsPerRadian = kDegreesPerRadian / grid_.lonStepDeg;
        return {siteRow_,
                siteCol_,
                -dLat * rowsPerRadian,
                dLon * colsPerRadian,
                -ddLat * rowsPerRadian,
                ddLon * colsPerRadian};
    }

    const HeightGrid& grid_;
    TerrainReach reach_;
    double meridian_ = 0;
    double primeVertical_ = 0;
    double cosLat_ = 0;
    double tanLat_ = 0;
    double curvature_ = 0; // drop per square metre of distance, refraction taken off
    double siteRow_ = 0;
    double siteCol_ = 0;
    double step_ = 0;
    double antennaTop_ = 0;
    double highest_ = 0;
};

double ElevationDeg(double slope)
{
    return slope == kNoSlope ? -90 : std::atan(slope) * kDegreesPerRadian;
}

double AzimuthOfTenth(int tenth)
{
    return tenth * kDegreesPerTenth * kRadiansPerDegree;
}

} // namespace

GeoBox HorizonArea(double latitudeRad, double longitudeRad, double radiusM)
{
    const EarthRadii radii = RadiiAt(std::sin(latitudeRad));
    const double latSpan = radiusM / radii.meridian * kDegreesPerRadian;
    // Near a pole the circle takes in every longitude.
    const double cosLat = std::max(std::cos(latitudeRad), 1e-9);
    const double lonSpan = std::min(180.0, radiusM / (radii.primeVertical * cosLat) * kDegreesPerRadian);
    const double lat = latitudeRad * kDegreesPerRadian;
    const double lon = longitudeRad * kDegreesPerRadian;
    return {std::max(-90.0, lat - latSpan), lon - lonSpan, std::min(90.0, lat + latSpan), lon + lonSpan};
}

HorizonResult ComputeTerrainHorizon(const ElevationMosaic& mosaic, double latitudeRad, double longitudeRad,
                                    const TerrainReach& reach)
{
    HorizonResult result;
    HorizonSearch search(mosaic, latitudeRad, longitudeRad, reach);
    if (!search.SiteOnGrid()) {
        result.failure = HorizonResult::Failure::kSiteOutside;
        return result;
    }
    const double ground = search.GroundHeight();
    if (std::isnan(ground)) {
        result.failure = HorizonResult::Failure::kSiteOnVoid;
        return result;
    }
    search.SetGround(ground);
    TerrainHorizon& horizon = result.horizon;
    horizon.groundHeightM = ground;
    const double nearReach = std::min(kNearReachM, reach.radiusM);
    std::array<double, kNearRays> nearSlope{};
    int voidRays = 0;
    for (int tenth = 0; tenth < kNearRays; ++tenth) {
        bool crossedVoid = false;
        nearSlope[tenth] =
            search.RaySlope(AzimuthOfTenth(tenth), search.Step(), nearReach, kNoSlope, crossedVoid);
        voidRays += crossedVoid ? 1 : 0;
    }
    std::array<double, kFarRays> farElevation{};
    farElevation.fill(-90);
    int rays = kNearRays;
    if (reach.radiusM > nearReach) {
        rays += kFarRays;
        for (int ray = 0; ray < kFarRays; ++ray) {
            const int tenth = ray * kTenthsPerFarRay;
            bool crossedVoid = false;
            const double slope = search.RaySlope(AzimuthOfTenth(tenth), nearReach, reach.radiusM,
                                                 nearSlope[tenth], crossedVoid);
            farElevation[ray] = ElevationDeg(slope);
            voidRays += crossedVoid ? 1 : 0;
        }
    }
    int shortRays = 0;
    for (int ray = 0; ray < kFarRays; ++ray)
        shortRays += search.Reaches(AzimuthOfTenth(ray * kTenthsPerFarRay), reach.radiusM) ? 0 : 1;
    for (int tenth = 0; tenth < kNearRays; ++tenth) {
        const int ray = tenth / kTenthsPerFarRay;
        const double f = static_cast<double>(tenth % kTenthsPerFarRay) / kTenthsPerFarRay;
        const double far = farElevation[ray] + (farElevation[(ray + 1) % kFarRays] - farElevation[ray]) * f;
        horizon.elevationDeg[tenth] = std::max(ElevationDeg(nearSlope[tenth]), far);
    }
    horizon.voidShare = static_cast<double>(voidRays) / rays;
    horizon.shortShare = static_cast<double>(shortRays) / kFarRays;
    return result;
}

TerrainSkyline SkylineOf(const TerrainHorizon& horizon, SkylineSource source)
{
    std::array<std::int16_t, TerrainSkyline::kAzimuthSteps> tenths{};
    for (int tenth = 0; tenth < TerrainSkyline::kAzimuthSteps; ++tenth)
        tenths[tenth] = static_cast<std::int16_t>(
            std::lround(std::clamp(horizon.elevationDeg[tenth], -90.0, 90.0) / kDegreesPerTenth));
    return TerrainSkyline(tenths, std::move(source));
}
