#pragma once

#include "terrain/HeightGrid.h"

#include <cstdint>
#include <optional>
#include <span>

// An area bounded by lines of latitude and longitude, in degrees.
struct GeoBox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
};

// The heights of several tiles over one area on one grid, so that a ray runs on across tile edges,
// and the highest of them, which tells how far a ray has to look.
struct ElevationMosaic {
    HeightGrid grid;
    std::int16_t highest = kVoidHeight;
};

// The tiles' heights over `box` at the steps of the finest tile, each post taken from the nearest
// post of a tile that covers it (tiles that share an edge agree there); the posts that no tile covers
// are voids. Nothing when no tile reaches into the box.
std::optional<ElevationMosaic> JoinTiles(std::span<const HeightGrid> tiles, const GeoBox& box);
