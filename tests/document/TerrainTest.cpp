/*
 * Checks terrain horizons built from elevation tiles for the document's site. OnTerrainConfirmed
 * turns a TerrainChoice of tile paths and reach into the site's skyline and stores the choice, or
 * reports a TerrainFailure with an error text; OnSiteConfirmed recomputes the skyline for a moved
 * site or drops tiles that no longer cover it; OnTerrainCleared removes it. Real tiles are read
 * from the test data folder.
 */
#include "DocumentFixture.h"

#include "base/AngleUnits.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"

#include <gtest/gtest.h>

// The tiles are read through GDAL, which the Windows build of these tests does without.
#ifdef ZELT_HAVE_GDAL

namespace
{

const std::string kDem = std::string(ZELT_TEST_DATA) + "/dem/";

class TerrainTest : public DocumentTest
{
  protected:
    // Pinkham Notch, under Mount Washington.
    static SiteRecord Notch(const CZeltDoc& doc)
    {
        SiteRecord site = doc.Site();
        site.latitude = 44.2573 * kRadiansPerDegree;
        site.longitude = -71.2530 * kRadiansPerDegree;
        site.altitude = 620;
        return site;
    }

    // One tile and the reach {2, 20000} make the choice each test starts from and compares
    // against.
    static TerrainChoice Washington() { return {{kDem + "N44W072.hgt.zip"}, {2, 20000}}; }
};

TEST_F(TerrainTest, TheTilesGiveTheSiteItsSkylineAndTheSettingsKeepThem)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnSiteConfirmed(Notch(doc));
    view.hints.clear();
    std::string error;
    ASSERT_EQ(doc.OnTerrainConfirmed(Washington(), error), CZeltDoc::TerrainFailure::kNone) << error;
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    const TerrainSkyline skyline = doc.Engine().Site().skyline;
    ASSERT_TRUE(skyline.InUse());
    EXPECT_EQ(skyline.Source().tiles, std::vector<std::string>{"N44W072.hgt.zip"});
    // The ground height read from the tile must lie within 5 m of the site's 620 m.
    EXPECT_NEAR(skyline.Source().groundHeightM, 619, 5);
    // Mount Washington, west of the notch.
    EXPECT_GT(skyline.ElevationTenths(2650), 120);
    EXPECT_EQ(doc.Terrain(), Washington());
    EXPECT_NE(doc.OptionsCaption().find("Terrain from N44W072.hgt.zip"), std::string::npos);

    // A new run over the same settings and site file has the same terrain.
    CZeltDoc& again = MakeDocument();
    EXPECT_EQ(again.Terrain(), Washington());
    EXPECT_EQ(again.Engine().Site().skyline, skyline);

    again.OnTerrainCleared();
    EXPECT_FALSE(again.Engine().Site().skyline.InUse());
    EXPECT_TRUE(again.Terrain().tiles.empty());
    EXPECT_EQ(again.Terrain().reach, Washington().reach) << "the reach last used is kept";
    // A document made after clearing has no skyline either, so the clearing reached the settings.
    EXPECT_FALSE(MakeDocument().Engine().Site().skyline.InUse());
}

TEST_F(TerrainTest, AMovedSiteTakesItsNewHorizonOrLeavesTheTiles)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnSiteConfirmed(Notch(doc));
    std::string error;
    ASSERT_EQ(doc.OnTerrainConfirmed(Washington(), error), CZeltDoc::TerrainFailure::kNone) << error;
    const TerrainSkyline notch = doc.Engine().Site().skyline;

    // The summit sees over everything around it.
    SiteRecord summit = doc.Site();
    summit.latitude = 44.2706 * kRadiansPerDegree;
    summit.longitude = -71.3033 * kRadiansPerDegree;
    doc.OnSiteConfirmed(summit);
    ASSERT_TRUE(doc.Engine().Site().skyline.InUse());
    EXPECT_NE(doc.Engine().Site().skyline, notch);
    // From the summit the horizon at 900 lies below zero elevation, and a move the tile still
    // covers shows no message.
    EXPECT_LT(doc.Engine().Site().skyline.ElevationTenths(900), 0);
    EXPECT_TRUE(ui.messages.empty());

    SiteRecord away = doc.Site();
    away.latitude = 47 * kRadiansPerDegree;
    doc.OnSiteConfirmed(away);
    // At 47 degrees north the tile no longer covers the site: the skyline and the tile list are
    // dropped, and one message says so.
    EXPECT_FALSE(doc.Engine().Site().skyline.InUse());
    EXPECT_TRUE(doc.Terrain().tiles.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("do not cover the site"), std::string::npos) << ui.messages[0];
}

TEST_F(TerrainTest, TilesThatCannotBeUsedChangeNothing)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnSiteConfirmed(Notch(doc));
    std::string error;
    ASSERT_EQ(doc.OnTerrainConfirmed(Washington(), error), CZeltDoc::TerrainFailure::kNone) << error;
    const TerrainSkyline before = doc.Engine().Site().skyline;
    view.hints.clear();

    const struct {
        TerrainChoice choice;
        CZeltDoc::TerrainFailure failure;
        const char* message;
    } cases[] = {
        {{{kDem + "README.md"}, {2, 20000}}, CZeltDoc::TerrainFailure::kTileUnreadable, "README.md is not"},
        {{{kDem + "N44W072.hgt.zip", kDem + "missing.hgt"}, {2, 20000}},
         CZeltDoc::TerrainFailure::kTileUnreadable,
         "missing.hgt cannot be opened"},
        {{{kDem + "N57E011.hgt.zip"}, {2, 20000}},
         CZeltDoc::TerrainFailure::kNoHorizon,
         "do not cover the site"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each choice fails its own way: a file that is no tile, a missing second file that sinks
        // the whole choice, and a tile far from the site. None touches the skyline, the stored
        // choice or the views.
        EXPECT_EQ(doc.OnTerrainConfirmed(c.choice, error), c.failure);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(doc.Engine().Site().skyline, before);
        EXPECT_EQ(doc.Terrain(), Washington());
    }
    EXPECT_TRUE(view.hints.empty());
    // The profile still names the working tile under Tile1, so no failed choice is saved.
    EXPECT_EQ(profile.GetString(ProfileKeys::kTerrain, "Tile1", ""), kDem + "N44W072.hgt.zip");
}

} // namespace

#endif
