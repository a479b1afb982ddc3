#include "terrain/TerrainHorizon.h"

#include "base/AngleUnits.h"
#include "engine/Datum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

constexpr double kSiteLatDeg = 45.0;
constexpr double kSiteLonDeg = 7.0;
constexpr double kStepDeg = 1.0 / 1200; // 3 arc-seconds
constexpr double kRefraction = 0.13;
constexpr TerrainReach kReach{2, 50000};

double MeridianRadius()
{
    const double s = std::sin(kSiteLatDeg * kRadiansPerDegree);
    const double w2 = 1 - kDatum.eccentricitySq * s * s;
    return kDatum.semiMajorAxis * kDatum.oneMinusEccSq / std::pow(w2, 1.5);
}

double PrimeVerticalRadius()
{
    const double s = std::sin(kSiteLatDeg * kRadiansPerDegree);
    return kDatum.semiMajorAxis / std::sqrt(1 - kDatum.eccentricitySq * s * s);
}

double Curvature()
{
    return (1 - kRefraction) / (2 * std::sqrt(MeridianRadius() * PrimeVerticalRadius()));
}

// A mosaic of 3-arc-second posts around the site whose heights a function of the local north and
// east distances (metres) gives; far enough from the site that no ray leaves it.
ElevationMosaic Terrain(const std::function<double(double north, double east)>& height, double spanDeg = 1.0)
{
    ElevationMosaic mosaic;
    HeightGrid& grid = mosaic.grid;
    grid.latStepDeg = kStepDeg;
    grid.lonStepDeg = kStepDeg;
    grid.rows = static_cast<int>(spanDeg / kStepDeg) + 1;
    grid.cols = static_cast<int>(1.5 * spanDeg / kStepDeg) + 1;
    grid.northDeg = kSiteLatDeg + spanDeg / 2;
    grid.westDeg = kSiteLonDeg - 0.75 * spanDeg;
    const double cosLat = std::cos(kSiteLatDeg * kRadiansPerDegree);
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            const double north =
                (grid.northDeg - row * kStepDeg - kSiteLatDeg) * kRadiansPerDegree * MeridianRadius();
            const double east = (grid.westDeg + col * kStepDeg - kSiteLonDeg) * kRadiansPerDegree *
                                PrimeVerticalRadius() * cosLat;
            grid.heights.push_back(static_cast<std::int16_t>(std::lround(height(north, east))));
            mosaic.highest = std::max(mosaic.highest, grid.heights.back());
        }
    }
    return mosaic;
}

TerrainHorizon HorizonOf(const ElevationMosaic& mosaic, TerrainReach reach = kReach)
{
    const HorizonResult result = ComputeTerrainHorizon(mosaic, kSiteLatDeg * kRadiansPerDegree,
                                                       kSiteLonDeg * kRadiansPerDegree, reach);
    EXPECT_EQ(result.failure, HorizonResult::Failure::kNone);
    return result.horizon;
}

// The skyline of a ray worked out on the exact surface, metre by metre.
double ExactElevationDeg(const std::function<double(double)>& heightAlong, double antennaTop, double radius)
{
    double steepest = -1e9;
    for (double d = 1; d <= radius; d += 1)
        steepest = std::max(steepest, (heightAlong(d) - Curvature() * d * d - antennaTop) / d);
    return std::atan(steepest) * kDegreesPerRadian;
}

TEST(TerrainHorizonTest, FlatGroundDipsByTheCurveOfTheEarthLessRefraction)
{
    const TerrainHorizon horizon = HorizonOf(Terrain([](double, double) { return 0.0; }));
    // The steepest sight to flat ground lies where the earth's drop meets the antenna's height.
    const double expected = -std::atan(2 * std::sqrt(2 * Curvature())) * kDegreesPerRadian;
    EXPECT_NEAR(expected, -0.042, 0.002);
    for (int tenth = 0; tenth < TerrainSkyline::kAzimuthSteps; tenth += 7)
        EXPECT_NEAR(horizon.elevationDeg[tenth], expected, 0.002) << tenth;
    EXPECT_EQ(horizon.voidShare, 0);
    EXPECT_EQ(horizon.shortShare, 0);
    EXPECT_FALSE(SkylineOf(horizon, {}).Hides(0, 0));
}

TEST(TerrainHorizonTest, ConeOnAPlainShowsItsApexAndNothingBesideIt)
{
    // A cone 1000 m high and 3 km across the base, 10 km north of the site.
    constexpr double kDistance = 10000;
    constexpr double kHeight = 1000;
    constexpr double kBase = 3000;
    const auto cone = [&](double north, double east) {
        return std::max(0.0, kHeight * (1 - std::hypot(north - kDistance, east) / kBase));
    };
    const TerrainHorizon horizon = HorizonOf(Terrain(cone));
    const double apex = ExactElevationDeg([&](double d) { return cone(d, 0); }, 2, 50000);
    EXPECT_NEAR(horizon.elevationDeg[0], apex, 0.05);
    // A ray 10 degrees off north meets the cone's flank 1.74 km from its axis.
    const double flank = ExactElevationDeg(
        [&](double d) {
            const double a = 10 * kRadiansPerDegree;
            return cone(d * std::cos(a), d * std::sin(a));
        },
        2, 50000);
    EXPECT_NEAR(horizon.elevationDeg[100], flank, 0.05);
    // Past the cone's edge (17.5 degrees off north) the plain is the skyline again.
    EXPECT_LT(horizon.elevationDeg[200], 0);
    EXPECT_LT(horizon.elevationDeg[3400], 0);
    const TerrainSkyline skyline = SkylineOf(horizon, {});
    EXPECT_TRUE(skyline.Hides(0, static_cast<int>(apex * 10) - 1));
    EXPECT_FALSE(skyline.Hides(0, static_cast<int>(apex * 10) + 1));
}

TEST(TerrainHorizonTest, FarPeakAppearsAtItsGreatCircleAzimuth)
{
    // A narrow peak 40 km away at azimuth 60 degrees: its direction bends off a straight line on the
    // map, and the ray has to follow the great circle to meet it there.
    constexpr double kDistance = 40000;
    const double a = 60 * kRadiansPerDegree;
    const double r = std::sqrt(MeridianRadius() * PrimeVerticalRadius());
    const double phi0 = kSiteLatDeg * kRadiansPerDegree;
    const double delta = kDistance / r;
    const double phi =
        std::asin(std::sin(phi0) * std::cos(delta) + std::cos(phi0) * std::sin(delta) * std::cos(a));
    const double dLon = std::atan2(std::sin(a) * std::sin(delta) * std::cos(phi0),
                                   std::cos(delta) - std::sin(phi0) * std::sin(phi));
    const double peakNorth = (phi - phi0) * MeridianRadius();
    const double peakEast = dLon * PrimeVerticalRadius() * std::cos(phi0);
    const auto peak = [&](double north, double east) {
        return std::max(0.0, 3000 * (1 - std::hypot(north - peakNorth, east - peakEast) / 1500));
    };
    const TerrainHorizon horizon = HorizonOf(Terrain(peak));
    int highestTenth = 0;
    for (int tenth = 0; tenth < TerrainSkyline::kAzimuthSteps; ++tenth) {
        if (horizon.elevationDeg[tenth] > horizon.elevationDeg[highestTenth])
            highestTenth = tenth;
    }
    EXPECT_NEAR(highestTenth, 600, 2);
    EXPECT_GT(horizon.elevationDeg[600], 3.5);
}

TEST(TerrainHorizonTest, SlopeRisesUphillAndFallsDownhill)
{
    // A plane rising 1 m in 5 northwards.
    const TerrainHorizon horizon =
        HorizonOf(Terrain([](double north, double) { return 0.2 * north + 5000; }), TerrainReach{2, 20000});
    const double uphill = ExactElevationDeg([](double d) { return 0.2 * d + 5000; }, 5002, 20000);
    const double downhill = ExactElevationDeg([](double d) { return -0.2 * d + 5000; }, 5002, 20000);
    EXPECT_NEAR(horizon.elevationDeg[0], uphill, 0.05);
    EXPECT_NEAR(horizon.elevationDeg[1800], downhill, 0.05);
    EXPECT_NEAR(horizon.elevationDeg[900], ExactElevationDeg([](double) { return 5000; }, 5002, 20000), 0.05);
}

TEST(TerrainHorizonTest, AntennaHeightAndRadiusChangeWhatIsSeen)
{
    constexpr double kDistance = 30000;
    const auto ridge = [&](double north, double) { return north > kDistance ? 800.0 : 0.0; };
    const ElevationMosaic mosaic = Terrain(ridge);
    const TerrainHorizon near = HorizonOf(mosaic, TerrainReach{2, 20000});
    const TerrainHorizon far = HorizonOf(mosaic, TerrainReach{2, 50000});
    const TerrainHorizon high = HorizonOf(mosaic, TerrainReach{300, 50000});
    EXPECT_LT(near.elevationDeg[0], 0);
    EXPECT_GT(far.elevationDeg[0], 1);
    EXPECT_LT(high.elevationDeg[0], far.elevationDeg[0] - 0.4);
}

TEST(TerrainHorizonTest, VoidsAreSteppedOverAndCounted)
{
    ElevationMosaic mosaic = Terrain([](double north, double) { return north > 5000 ? 500.0 : 0.0; }, 0.5);
    HeightGrid& grid = mosaic.grid;
    // A band of voids across the northern ridge's foot: the ridge beyond it still stands.
    const int siteRow = grid.rows / 2;
    for (int row = siteRow - 16; row < siteRow - 11; ++row) {
        for (int col = 0; col < grid.cols; ++col)
            grid.heights[static_cast<std::size_t>(row) * grid.cols + col] = kVoidHeight;
    }
    const TerrainHorizon horizon = HorizonOf(mosaic, TerrainReach{2, 10000});
    EXPECT_GT(horizon.elevationDeg[0], 4);
    // The rays that reach a kilometre north, most of the northern half.
    EXPECT_GT(horizon.voidShare, 0.25);
    EXPECT_LT(horizon.voidShare, 0.6);
}

TEST(TerrainHorizonTest, RaysLeavingTheTilesAndSitesOffThemAreReported)
{
    const ElevationMosaic mosaic = Terrain([](double, double) { return 100.0; }, 0.2);
    // 0.1 degree of latitude is 11 km: rays of 50 km leave the tile in every direction.
    EXPECT_EQ(HorizonOf(mosaic).shortShare, 1.0);
    EXPECT_EQ(HorizonOf(mosaic, TerrainReach{2, 5000}).shortShare, 0.0);

    const auto failure = [&](double latDeg, double lonDeg) {
        return ComputeTerrainHorizon(mosaic, latDeg * kRadiansPerDegree, lonDeg * kRadiansPerDegree, kReach)
            .failure;
    };
    EXPECT_EQ(failure(kSiteLatDeg + 0.2, kSiteLonDeg), HorizonResult::Failure::kSiteOutside);
    EXPECT_EQ(failure(kSiteLatDeg, kSiteLonDeg - 0.5), HorizonResult::Failure::kSiteOutside);
    ElevationMosaic holed = mosaic;
    std::fill(holed.grid.heights.begin(), holed.grid.heights.end(), kVoidHeight);
    EXPECT_EQ(
        ComputeTerrainHorizon(holed, kSiteLatDeg * kRadiansPerDegree, kSiteLonDeg * kRadiansPerDegree, kReach)
            .failure,
        HorizonResult::Failure::kSiteOnVoid);
}

} // namespace
