#pragma once

#include "engine/TerrainSkyline.h"
#include "terrain/ElevationMosaic.h"

#include <array>

// How the terrain horizon is looked for: the antenna stands on the ground at the site, this high
// above it, and the ground counts out to this distance.
struct TerrainReach {
    double antennaHeightM = 0;
    double radiusM = 0;

    bool operator==(const TerrainReach&) const = default;
};

// The skyline of the ground seen from the antenna, in degrees at every tenth of a degree of azimuth
// (clockwise from north), with earth curvature and standard refraction; a horizon below the
// antenna is negative.
struct TerrainHorizon {
    std::array<double, TerrainSkyline::kAzimuthSteps> elevationDeg{};
    double groundHeightM = 0; // of the model at the site
    double voidShare = 0;     // share of the rays that crossed a void of the model
    double shortShare = 0;    // share of the azimuths in which the model ends before the radius
};

struct HorizonResult {
    enum class Failure { kNone, kSiteOutside, kSiteOnVoid };

    Failure failure = Failure::kNone;
    TerrainHorizon horizon;
};

// The area of the tiles that the horizon of a site at (latitude, longitude), radians, needs.
GeoBox HorizonArea(double latitudeRad, double longitudeRad, double radiusM);

// The horizon of the site at (latitude, longitude), radians. Rays run every tenth of a degree near
// the antenna, where a tenth is short, and every half degree beyond, in between interpolated. Heights
// are interpolated between the posts from half a post spacing out; a void is stepped over.
HorizonResult ComputeTerrainHorizon(const ElevationMosaic& mosaic, double latitudeRad, double longitudeRad,
                                    const TerrainReach& reach);

// The horizon in the tenths the samples are decided in, with where it came from.
TerrainSkyline SkylineOf(const TerrainHorizon& horizon, SkylineSource source);
