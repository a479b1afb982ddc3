/*
 * Reads elevation tiles through ReadElevationTile into HeightGrid and checks the results. The
 * files are SRTM zips and a GeoTIFF made here with GDAL. The tests check grid size, corner
 * coordinates, post spacing, voids and clamped heights. JoinTiles must stitch neighbouring tiles
 * so that a terrain horizon can look across their shared edge. Files that are not geographic
 * rasters must be refused, with errors that name the file. A build without GDAL must say it cannot
 * read tiles at all.
 */
#include "terrain/ElevationTileFile.h"

#include "base/AngleUnits.h"
#include "terrain/TerrainHorizon.h"

#include <gtest/gtest.h>

#ifdef ZELT_HAVE_GDAL
#include <gdal.h>
#include <ogr_srs_api.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

const std::string kDem = std::string(ZELT_TEST_DATA) + "/dem/";

#ifdef ZELT_HAVE_GDAL

// A failed read is recorded as a test failure with its error, and a default HeightGrid is returned
// in its place.
HeightGrid Tile(const std::string& name)
{
    std::string error;
    const std::optional<HeightGrid> tile = ReadElevationTile(kDem + name, error);
    EXPECT_TRUE(tile) << error;
    return tile.value_or(HeightGrid{});
}

// Each SRTM tile is 1201 × 1201 posts, 1/1200 degree apart, and spans one degree. The name gives
// the south-west corner, so N44W072 has north 45 and west -72. The void counts are what each file
// holds.
TEST(ElevationTileFileTest, ReadsSrtmTilesWithTheirPostsAndVoids)
{
    const struct {
        const char* name;
        double north;
        double west;
        int highest;
        int voids;
    } cases[] = {
        {"N44W072.hgt.zip", 45, -72, 1908, 0},
        {"N22W160v2.3a.hgt.zip", 23, -160, 1579, 4279},
        {"N50E011.hgt.zip", 51, 11, 1044, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeightGrid tile = Tile(c.name);
        EXPECT_EQ(tile.rows, 1201);
        EXPECT_EQ(tile.cols, 1201);
        EXPECT_NEAR(tile.northDeg, c.north, 1e-9);
        EXPECT_NEAR(tile.westDeg, c.west, 1e-9);
        EXPECT_NEAR(tile.latStepDeg, 1.0 / 1200, 1e-12);
        EXPECT_NEAR(tile.SouthDeg(), c.north - 1, 1e-9);
        EXPECT_EQ(*std::max_element(tile.heights.begin(), tile.heights.end()), c.highest);
        EXPECT_EQ(std::count(tile.heights.begin(), tile.heights.end(), kVoidHeight), c.voids);
    }
    // Mount Washington's summit, 44.2706 N 71.3033 W, 1917 m on the maps.
    const HeightGrid washington = Tile("N44W072.hgt.zip");
    // HeightAt takes fractional row and column: (45 − 44.2706) × 1200 = 875.3 and (72 − 71.3033) ×
    // 1200 = 836.0. It must land within 15 m of 1905.
    EXPECT_NEAR(washington.HeightAt((45 - 44.2706) * 1200, (-71.3033 + 72) * 1200), 1905, 15);
}

// A GeoTIFF of float heights, as the Copernicus DEM is: pixels as areas, a no-data value and NaN.
TEST(ElevationTileFileTest, ReadsFloatGeoTiffsWithTheirNoDataAndPixelCentres)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelt-geotiff-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "dem.tif").string();
    {
        GDALAllRegister();
        GDALDatasetH dataset =
            GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), 5, 4, 1, GDT_Float32, nullptr);
        ASSERT_NE(dataset, nullptr);
        // Origin 10 E, 47 N, with 0.25-degree pixels running east and south.
        double transform[6] = {10.0, 0.25, 0, 47.0, 0, -0.25};
        GDALSetGeoTransform(dataset, transform);
        OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(wgs84, 4326);
        GDALSetSpatialRef(dataset, wgs84);
        OSRDestroySpatialReference(wgs84);
        GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
        GDALSetRasterNoDataValue(band, -9999);
        std::vector<float> heights(20);
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = 100.4f + static_cast<float>(i);
        heights[7] = -9999;
        heights[12] = std::nanf("");
        heights[19] = 40000; // beyond 16 bits
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 5, 4, heights.data(), 5, 4, GDT_Float32, 0, 0), CE_None);
        GDALClose(dataset);
    }
    std::string error;
    const std::optional<HeightGrid> read = ReadElevationTile(path, error);
    ASSERT_TRUE(read) << error;
    const HeightGrid& grid = *read;
    EXPECT_EQ(grid.rows, 4);
    EXPECT_EQ(grid.cols, 5);
    // Pixels are areas here, so the grid's posts are their centres, half a step in: 47 − 0.125 =
    // 46.875 and 10 + 0.125 = 10.125.
    EXPECT_DOUBLE_EQ(grid.northDeg, 46.875);
    EXPECT_DOUBLE_EQ(grid.westDeg, 10.125);
    EXPECT_DOUBLE_EQ(grid.latStepDeg, 0.25);
    // Values are laid out row by row, five to a row. Index 7 (row 1, column 2) is the no-data
    // value and index 12 (row 2, column 2) is NaN, and both become voids. Index 19 (row 3, column
    // 4) is 40000, which is held at 32767.
    EXPECT_EQ(grid.At(0, 0), 100);
    EXPECT_EQ(grid.At(0, 1), 101);
    EXPECT_EQ(grid.At(1, 2), kVoidHeight);
    EXPECT_EQ(grid.At(2, 2), kVoidHeight);
    EXPECT_EQ(grid.At(3, 4), 32767);
    std::filesystem::remove_all(dir);
}

TEST(ElevationTileFileTest, NeighboursJoinAlongTheirSharedEdge)
{
    const std::vector<HeightGrid> tiles = {Tile("N49E011.hgt.zip"), Tile("N50E011.hgt.zip")};
    // The box spans one degree of latitude, so the mosaic has 1201 rows at 1200 per degree. This
    // requires the shared edge row to appear only once.
    const auto mosaic = JoinTiles(tiles, GeoBox{49.5, 11.2, 50.5, 11.8});
    ASSERT_TRUE(mosaic);
    const HeightGrid& grid = mosaic->grid;
    EXPECT_EQ(grid.rows, 1201);
    EXPECT_NEAR(grid.northDeg, 50.5, 1e-9);
    // Latitude 50 is the south row of N50E011 and the north row of N49E011: both hold it.
    const int edgeRow = 600;
    const int tileCol = 360; // 11.3 E
    const int col = static_cast<int>(std::lround((11.3 - grid.westDeg) * 1200));
    EXPECT_EQ(grid.At(edgeRow, col), tiles[1].At(1200, tileCol));
    EXPECT_EQ(grid.At(edgeRow, col), tiles[0].At(0, tileCol));
    // Rows just south and north of the edge come from the southern and northern tile respectively.
    EXPECT_EQ(grid.At(edgeRow + 1, col), tiles[0].At(1, tileCol));
    EXPECT_EQ(grid.At(edgeRow - 1, col), tiles[1].At(1199, tileCol));

    // A horizon at 50.05 N looks 20 km across the edge: whole with both tiles, short without the
    // southern one.
    const double lat = 50.05 * kRadiansPerDegree;
    const double lon = 11.5 * kRadiansPerDegree;
    const TerrainReach reach{2, 20000};
    const GeoBox area = HorizonArea(lat, lon, reach.radiusM);
    const HorizonResult both = ComputeTerrainHorizon(*JoinTiles(tiles, area), lat, lon, reach);
    // Only the northern tile is joined here, a span of one element, so the part of the area south
    // of 50 N has no data.
    const HorizonResult north = ComputeTerrainHorizon(*JoinTiles({&tiles[1], 1}, area), lat, lon, reach);
    ASSERT_EQ(both.failure, HorizonResult::Failure::kNone);
    ASSERT_EQ(north.failure, HorizonResult::Failure::kNone);
    // With both tiles no azimuth falls short, while the northern tile alone leaves more than 30%
    // short.
    EXPECT_EQ(both.horizon.shortShare, 0);
    EXPECT_GT(north.horizon.shortShare, 0.3);
    // Adding the southern tile may only raise the skyline, at every azimuth step.
    for (int tenth = 0; tenth < TerrainSkyline::kAzimuthSteps; ++tenth)
        EXPECT_GE(both.horizon.elevationDeg[tenth], north.horizon.elevationDeg[tenth] - 1e-9);
}

TEST(ElevationTileFileTest, RefusesWhatIsNoTileNamingTheFile)
{
    // Five inputs are refused: a text file under a tile's name, a zip cut to its first 200000
    // bytes, a georeference-free PGM picture, a folder, and a missing file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelt-tile-test";
    std::filesystem::create_directories(dir);
    const std::string text = (dir / "N44W072.hgt").string();
    std::ofstream(text) << "not heights\n";
    // A zip cut off in the middle of its member.
    const std::string cut = (dir / "N44W072.hgt.zip").string();
    {
        std::ifstream in(kDem + "N44W072.hgt.zip", std::ios::binary);
        std::vector<char> bytes(200000);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A picture: a raster, but not on the globe.
    const std::string picture = (dir / "grey.pgm").string();
    std::ofstream(picture, std::ios::binary) << "P5\n2 2\n255\n" << std::string(4, '\x40');
    for (const std::string& path : {text, cut, picture, dir.string(), kDem + "missing.hgt"}) {
        std::string error;
        EXPECT_FALSE(ReadElevationTile(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    // The picture is read again to check that the refusal says why: it is a raster, but not in
    // latitude and longitude.
    ReadElevationTile(picture, error);
    EXPECT_NE(error.find("not laid out in latitude and longitude"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

#else

// Without GDAL, even a valid tile is refused, and the error says no elevation tiles can be read.
TEST(ElevationTileFileTest, ABuildWithoutGdalSaysSo)
{
    std::string error;
    EXPECT_FALSE(ReadElevationTile(kDem + "N44W072.hgt.zip", error));
    EXPECT_NE(error.find("reads no elevation tiles"), std::string::npos) << error;
}

#endif

} // namespace
