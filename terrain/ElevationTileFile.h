#pragma once

#include "terrain/HeightGrid.h"

#include <optional>
#include <string>

// Reads an elevation tile: SRTM .hgt and .hgt.zip, GeoTIFF elevation models such as the Copernicus
// DEM, and any other single-band raster in latitude and longitude that GDAL reads. Heights are
// rounded to whole metres; the file's no-data value and NaN become voids. Nothing, with `error` set
// to the message for the user naming the file, when it cannot be read or is not such a tile.
std::optional<HeightGrid> ReadElevationTile(const std::string& path, std::string& error);

// Whether a file's name is that of an elevation tile: .hgt, .hgt.zip, .tif or .tiff, in any case.
bool IsElevationTileName(const std::string& path);
