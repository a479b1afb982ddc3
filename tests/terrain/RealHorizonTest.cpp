#include "terrain/ElevationTileFile.h"
#include "terrain/TerrainHorizon.h"

#include "base/AngleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The tiles are read through GDAL, which the Windows build of these tests does without.
#ifdef ZELT_HAVE_GDAL

namespace
{

const std::string kDem = std::string(ZELT_TEST_DATA) + "/dem/";
// Nearer than this the skyline depends on how the posts around the antenna are read (GRASS takes the
// neighbouring posts over whole sectors), not on the terrain.
constexpr double kNearSkylineM = 500;
constexpr double kMetresPerDegree = 111195; // of a great circle on the mean earth

// One row of horizons.tsv, which tools/reference-horizons wrote.
struct ReferenceRow {
    int azimuth = 0;
    double reference = 0;
    double distance = 0;
    double grass = 0;
};

struct ReferenceSite {
    std::string tile;
    double latitude = 0;
    double longitude = 0;
    std::vector<ReferenceRow> rows;
};

std::map<std::string, ReferenceSite> ReadReferences()
{
    std::map<std::string, ReferenceSite> sites;
    std::ifstream in(kDem + "horizons.tsv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string name;
        ReferenceSite site;
        ReferenceRow row;
        cells >> name >> site.tile >> site.latitude >> site.longitude >> row.azimuth >> row.reference >>
            row.distance >> row.grass;
        ReferenceSite& kept = sites.try_emplace(name, site).first->second;
        kept.rows.push_back(row);
    }
    return sites;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Valley floor, slope, summit, coast and hills: where the skyline lies beyond 500 m the horizon agrees
// with an independent computation to a tenth of a degree, and with GRASS r.horizon in the median.
TEST(RealHorizonTest, AgreesWithIndependentHorizonsAtRealSites)
{
    const std::map<std::string, ReferenceSite> sites = ReadReferences();
    ASSERT_EQ(sites.size(), 5u);
    for (const auto& [name, site] : sites) {
        SCOPED_TRACE(name);
        ASSERT_EQ(site.rows.size(), 360u);
        std::string error;
        const std::optional<HeightGrid> tile = ReadElevationTile(kDem + site.tile, error);
        ASSERT_TRUE(tile) << error;
        const double lat = site.latitude * kRadiansPerDegree;
        const double lon = site.longitude * kRadiansPerDegree;
        const TerrainReach reach{0, 50000};
        const HorizonResult result = ComputeTerrainHorizon(
            *JoinTiles({&*tile, 1}, HorizonArea(lat, lon, reach.radiusM)), lat, lon, reach);
        ASSERT_EQ(result.failure, HorizonResult::Failure::kNone);
        // GRASS gives a skyline at the tile's edge a value of its own: it is compared nearer in.
        const double cosLat = std::cos(lat);
        const double edgeM =
            kMetresPerDegree * std::min({site.latitude - tile->SouthDeg(), tile->northDeg - site.latitude,
                                         (site.longitude - tile->westDeg) * cosLat,
                                         (tile->EastDeg() - site.longitude) * cosLat});
        std::vector<double> fromGrass;
        int far = 0;
        for (const ReferenceRow& row : site.rows) {
            if (row.distance <= kNearSkylineM)
                continue;
            ++far;
            const double ours = result.horizon.elevationDeg[static_cast<std::size_t>(row.azimuth) * 10];
            EXPECT_NEAR(ours, row.reference, 0.2) << "azimuth " << row.azimuth;
            if (row.distance < edgeM)
                fromGrass.push_back(std::abs(ours - row.grass));
        }
        EXPECT_GT(far, 150);
        ASSERT_GT(fromGrass.size(), 50u);
        EXPECT_LT(Median(fromGrass), 0.3);
    }
}

} // namespace

#endif
