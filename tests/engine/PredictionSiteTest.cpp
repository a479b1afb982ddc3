#include "engine/PredictionSite.h"

#include "engine/Datum.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kPi = std::numbers::pi;
constexpr double kPositionToleranceM = 1e-6;
constexpr double kAngleToleranceRad = 1e-9;
constexpr double kUnitTolerance = 1e-12;
constexpr double kSatelliteDistanceM = 2.0e7;

using Vec3 = std::array<double, 3>;

Vec3 SitePosition(const PredictionSite& site)
{
    return {site.ecefX, site.ecefY, site.ecefZ};
}

Vec3 Along(const Vec3& from, const Vec3& direction, double distance)
{
    return {from[0] + direction[0] * distance, from[1] + direction[1] * distance,
            from[2] + direction[2] * distance};
}

SightLine SightAlong(const PredictionSite& site, const Vec3& direction)
{
    const Vec3 p = Along(SitePosition(site), direction, kSatelliteDistanceM);
    return site.LineOfSight(p[0], p[1], p[2]);
}

TEST(DatumTest, Wgs84Constants)
{
    constexpr double kFlattening = 1 / 298.257223563;
    constexpr double kRounding = 1e-18;
    EXPECT_STREQ(kDatum.name, "WGS84");
    EXPECT_NEAR(kDatum.eccentricitySq, 2 * kFlattening - kFlattening * kFlattening, kRounding);
    EXPECT_NEAR(kDatum.oneMinusEccSq, 1 - kDatum.eccentricitySq, kRounding);
    EXPECT_EQ(kDatum.semiMajorAxis, 6378137.0);
    EXPECT_EQ(kDatum.gm, 3.986005e14);
    EXPECT_EQ(kDatum.earthRate, 7.2921151467e-5);
}

TEST(PredictionSiteTest, DefaultSiteIsPoint)
{
    const PredictionSite site;
    EXPECT_EQ(site.name, "Point");
    EXPECT_EQ(site.latitude, 0.8249893149302);
    EXPECT_EQ(site.longitude, -0.02602120108445);
    EXPECT_EQ(site.altitude, 93.832);
    EXPECT_EQ(site.sinLat, std::sin(site.latitude));
    EXPECT_EQ(site.cosLon, std::cos(site.longitude));
}

TEST(PredictionSiteTest, EquatorAndPolePositions)
{
    PredictionSite site;
    site.SetPosition(0, 0, 0);
    EXPECT_EQ(site.ecefX, 6378137.0);
    EXPECT_EQ(site.ecefY, 0.0);
    EXPECT_EQ(site.ecefZ, 0.0);

    site.SetPosition(0, kPi / 2, 10);
    EXPECT_NEAR(site.ecefX, 0, kPositionToleranceM);
    EXPECT_NEAR(site.ecefY, 6378147.0, kPositionToleranceM);

    // At the pole the height adds to the published WGS 84 semi-minor axis.
    constexpr double kSemiMinorAxisM = 6356752.314245;
    constexpr double kPublishedDigitsM = 1e-5;
    site.SetPosition(kPi / 2, 0.3, 100);
    EXPECT_NEAR(site.ecefZ, kSemiMinorAxisM + 100, kPublishedDigitsM);
    EXPECT_NEAR(std::hypot(site.ecefX, site.ecefY), 0, kPositionToleranceM);
}

// At latitude and longitude 0 the local axes are ECEF axes: up = +X, east = +Y, north = +Z, so the
// exact branches of the angle rules are reached without rounding.
TEST(PredictionSiteTest, ExactDirectionsAtOrigin)
{
    PredictionSite site;
    site.SetPosition(0, 0, 0);
    struct Case {
        const char* name;
        Vec3 direction;
        double elevation;
        double azimuth;
    };
    const Case cases[] = {
        {"zenith", {1, 0, 0}, kPi / 2, 0}, {"nadir", {-1, 0, 0}, -kPi / 2, 0},
        {"north", {0, 0, 1}, 0, 0},        {"east", {0, 1, 0}, 0, kPi / 2},
        {"south", {0, 0, -1}, 0, kPi},     {"west", {0, -1, 0}, 0, 4.71238898038469},
    };
    for (const Case& c : cases) {
        const SightLine sight = SightAlong(site, c.direction);
        EXPECT_NEAR(sight.elevation, c.elevation, kAngleToleranceRad) << c.name;
        EXPECT_NEAR(sight.azimuth, c.azimuth, kAngleToleranceRad) << c.name;
        EXPECT_NEAR(sight.range, kSatelliteDistanceM, kPositionToleranceM) << c.name;
    }
}

TEST(PredictionSiteTest, StraightUpAtDefaultSite)
{
    const PredictionSite site;
    const Vec3 up = {site.cosLat * site.cosLon, site.cosLat * site.sinLon, site.sinLat};
    const SightLine sight = SightAlong(site, up);
    EXPECT_NEAR(sight.elevation, kPi / 2, kAngleToleranceRad);
    EXPECT_NEAR(sight.up, 1, kUnitTolerance);
}

// A point placed along a direction given in the site's own north/east/up basis comes back with that
// direction's azimuth and elevation.
TEST(PredictionSiteTest, LocalDirectionRoundTrips)
{
    PredictionSite site;
    site.SetPosition(-0.61, 2.4, 1200);
    const double sLat = std::sin(site.latitude), cLat = std::cos(site.latitude);
    const double sLon = std::sin(site.longitude), cLon = std::cos(site.longitude);
    const Vec3 north = {-sLat * cLon, -sLat * sLon, cLat};
    const Vec3 east = {-sLon, cLon, 0};
    const Vec3 up = {cLat * cLon, cLat * sLon, sLat};

    const double angles[][2] = {{0.3, 0.2}, {2.0, 1.0}, {3.5, -0.3}, {5.9, 0.05}, {4.2, 1.5}, {1.0, -1.2}};
    for (const auto& [azimuth, elevation] : angles) {
        const double n = std::cos(elevation) * std::cos(azimuth);
        const double e = std::cos(elevation) * std::sin(azimuth);
        const double u = std::sin(elevation);
        Vec3 direction;
        for (int i = 0; i < 3; ++i)
            direction[i] = n * north[i] + e * east[i] + u * up[i];
        const SightLine sight = SightAlong(site, direction);
        EXPECT_NEAR(sight.azimuth, azimuth, kAngleToleranceRad) << azimuth;
        EXPECT_NEAR(sight.elevation, elevation, kAngleToleranceRad) << azimuth;
        EXPECT_NEAR(sight.north, n, kUnitTolerance) << azimuth;
        EXPECT_NEAR(sight.east, e, kUnitTolerance) << azimuth;
        EXPECT_NEAR(sight.up, u, kUnitTolerance) << azimuth;
        EXPECT_NEAR(sight.unitX, direction[0], kUnitTolerance) << azimuth;
        EXPECT_NEAR(sight.range, kSatelliteDistanceM, kPositionToleranceM) << azimuth;
    }
}

} // namespace
