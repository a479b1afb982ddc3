#pragma once

#include "engine/CObstructionArray.h"
#include "engine/TerrainSkyline.h"

#include <string>

// The line of sight from the site to a point: range, ECEF unit vector, its local north/east/up
// components, and the elevation and azimuth (from north through east, [0, 2 pi)) in radians.
struct SightLine {
    double range = 0;
    double unitX = 0;
    double unitY = 0;
    double unitZ = 0;
    double north = 0;
    double east = 0;
    double up = 0;
    double elevation = 0;
    double azimuth = 0;
};

// The observer: geodetic position on the datum, its ECEF position with the sines and cosines that
// every line of sight reuses, the curtain of local obstructions and the skyline of the terrain.
struct PredictionSite {
    std::string name = "Point";
    double latitude = 0;  // radians, north positive
    double longitude = 0; // radians, east positive
    double altitude = 0;  // metres above the ellipsoid
    double ecefX = 0;
    double ecefY = 0;
    double ecefZ = 0;
    double sinLat = 0;
    double cosLat = 0;
    double sinLon = 0;
    double cosLon = 0;
    CObstructionArray curtain;
    TerrainSkyline skyline;

    // The default site "Point", 47.268405889 N, 1.490905 W, 93.832 m.
    PredictionSite();

    // Stores the position and recomputes every derived field.
    void SetPosition(double latitudeRad, double longitudeRad, double altitudeM);

    SightLine LineOfSight(double x, double y, double z) const;
};
