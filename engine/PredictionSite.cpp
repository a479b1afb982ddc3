#include "engine/PredictionSite.h"

#include "engine/Datum.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr double kDefaultLatitude = 0.8249893149302;
constexpr double kDefaultLongitude = -0.02602120108445;
constexpr double kDefaultAltitude = 93.832;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kFullTurn = 6.28318530717959;

} // namespace

PredictionSite::PredictionSite()
{
    SetPosition(kDefaultLatitude, kDefaultLongitude, kDefaultAltitude);
}

void PredictionSite::SetPosition(double latitudeRad, double longitudeRad, double altitudeM)
{
    latitude = latitudeRad;
    longitude = longitudeRad;
    altitude = altitudeM;
    sinLat = std::sin(latitude);
    cosLat = std::cos(latitude);
    sinLon = std::sin(longitude);
    cosLon = std::cos(longitude);
    const double primeVertical =
        kDatum.semiMajorAxis / std::sqrt(1 - sinLat * sinLat * kDatum.eccentricitySq);
    ecefX = cosLon * (cosLat * (primeVertical + altitude));
    ecefY = sinLon * (cosLat * (primeVertical + altitude));
    ecefZ = (kDatum.oneMinusEccSq * primeVertical + altitude) * sinLat;
}

SightLine PredictionSite::LineOfSight(double x, double y, double z) const
{
    SightLine sight;
    const double dx = x - ecefX;
    const double dy = y - ecefY;
    const double dz = z - ecefZ;
    sight.range = std::sqrt(dz * dz + dy * dy + dx * dx);
    sight.unitX = dx / sight.range;
    sight.unitY = dy / sight.range;
    sight.unitZ = dz / sight.range;

    const double q = sight.unitY * sinLon + sight.unitX * cosLon;
    sight.north = sight.unitZ * cosLat - q * sinLat;
    sight.east = sight.unitY * cosLon - sight.unitX * sinLon;
    sight.up = sight.unitZ * sinLat + q * cosLat;

    const double horizontal = std::sqrt(sight.east * sight.east + sight.north * sight.north);
    if (horizontal == 0) {
        sight.elevation = sight.up >= 0 ? kHalfPi : -kHalfPi;
        sight.azimuth = 0;
        return sight;
    }
    sight.elevation = std::atan(sight.up / horizontal);
    if (sight.north == 0) {
        sight.azimuth = sight.east >= 0 ? kHalfPi : -kHalfPi;
    } else {
        sight.azimuth = std::atan(sight.east / sight.north);
        if (sight.north < 0)
            sight.azimuth += std::numbers::pi;
    }
    if (sight.azimuth < 0)
        sight.azimuth += kFullTurn;
    return sight;
}
