#include "DocumentFixture.h"

#include "almanac/AlmanacStoreFile.h"
#include "almanac/OrbitStoreFile.h"
#include "almanac/SilentImportProgress.h"
#include "document/DataFolder.h"

#include <filesystem>

namespace
{

const std::string kGnss = std::string(ZELT_SHARED_DATA) + "/gnss/";
const std::string kMerged2023 = kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
const std::string kSem2015 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0843-2015-10-18.txt";

int CountOf(const CZeltDoc& doc, GnssSystem system)
{
    return doc.Engine().Available().OfSystem(system).Count();
}

} // namespace

TEST(OrbitFileGuessTest, EveryKindIsKnownByItsContent)
{
    const struct {
        const char* file;
        ImportType type;
    } cases[] = {
        {"BRDC00IGS_R_20230010000_01D_MN.rnx.gz", ImportType::Rinex},
        {"brdc0010.22n", ImportType::Rinex},
        {"brdc0130.22g", ImportType::Rinex},
        {"cssrlib_178a_rnx.nav", ImportType::Rinex},
        {"2023-06-09.xml", ImportType::GalileoXml},
        {"MCCT_230613.agl", ImportType::GlonassAlmanac},
        {"BDS_20230613.alm", ImportType::BeiDouAlmanac},
        {"NAV_2023-121.alm", ImportType::NavicAlmanac},
        {"2023-164.alm", ImportType::Yuma},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessImportType(kGnss + c.file, ImportType::Sem), c.type) << c.file;
}

// A merged navigation file brings every system; a GPS almanac imported afterwards replaces the GPS
// data and keeps the others; both survive a restart through the store files.
TEST_F(DocumentTest, EachImportReplacesTheSystemsItHolds)
{
    CZeltDoc& doc = MakeDocument();
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kMerged2023, ImportType::Rinex, progress, error)) << error;
    const struct {
        GnssSystem system;
        int count;
    } merged[] = {{GnssSystem::Gps, 31},    {GnssSystem::Glonass, 25}, {GnssSystem::Galileo, 26},
                  {GnssSystem::BeiDou, 43}, {GnssSystem::Qzss, 4},     {GnssSystem::Navic, 4}};
    for (const auto& m : merged)
        EXPECT_EQ(CountOf(doc, m.system), m.count) << SystemLetter(m.system);
    // The GPS almanac store holds the broadcast records' almanacs, for the Almanac view and older copies.
    GpsAlmanacSet storedSet;
    ASSERT_TRUE(ReadAlmanacStoreFile(AlmanacStorePath(DataFolder()), storedSet));
    EXPECT_EQ(storedSet, doc.Engine().Almanacs());
    EXPECT_EQ(storedSet.slots[0].week, 2243);

    doc.weekRollover = {1024, 1024};
    ASSERT_TRUE(doc.OnOpenDocument(kSem2015, ImportType::Sem, progress, error));
    EXPECT_EQ(CountOf(doc, GnssSystem::Gps), 31);
    EXPECT_EQ(doc.Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(CountOf(doc, GnssSystem::Galileo), 26);
    for (const KeplerRecord& r : doc.Engine().Orbits().kepler)
        ASSERT_NE(r.sat.system, GnssSystem::Gps);

    OrbitData stored;
    ASSERT_TRUE(ReadOrbitStoreFile(OrbitStorePath(DataFolder()), stored));
    EXPECT_EQ(stored, doc.Engine().Orbits());

    const SvSet available = doc.Engine().Available();
    CZeltDoc& restarted = MakeDocument();
    EXPECT_EQ(restarted.Engine().Available(), available);
    EXPECT_EQ(restarted.Engine().Almanacs().slots[0].week, 1867);
}

TEST_F(DocumentTest, AnOrbitFileThatCannotBeReadChangesNothing)
{
    CZeltDoc& doc = MakeDocument();
    const SvSet before = doc.Engine().Available();
    SilentImportProgress progress;
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(kSem2015, ImportType::Rinex, progress, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(doc.Engine().Available(), before);
    EXPECT_FALSE(std::filesystem::exists(OrbitStorePath(DataFolder())));
}
