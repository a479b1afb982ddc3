#include "DocumentFixture.h"

#include "../base/WholeFile.h"

#include "almanac/AlmanacStoreFile.h"
#include "almanac/OrbitStoreFile.h"
#include "almanac/SilentImportProgress.h"
#include "document/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{

const std::string kGnss = std::string(ZELT_TEST_DATA) + "/gnss/";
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

    OrbitStore stored;
    ASSERT_TRUE(ReadOrbitStoreFile(OrbitStorePath(DataFolder()), stored));
    EXPECT_EQ(stored.orbits, doc.Engine().Orbits());
    EXPECT_EQ(stored.gps, doc.Engine().Almanacs()); // committed with the orbits

    const SvSet available = doc.Engine().Available();
    CZeltDoc& restarted = MakeDocument();
    EXPECT_EQ(restarted.Engine().Available(), available);
    EXPECT_EQ(restarted.Engine().Almanacs().slots[0].week, 1867);
}

// Two runs on one data folder, each holding what it read at its start: an import merges into what
// the other run stored meanwhile, not into its own older copy, and nothing either imported is lost.
TEST_F(DocumentTest, ImportsOfTwoRunsOnOneDataFolderAreBothKept)
{
    auto other = std::make_unique<CZeltDoc>(DocumentServices{profile, ui, locale, clock, DataFolder()});
    other->OnNewDocument();
    other->weekRollover = {1024, 1024};
    CZeltDoc& doc = MakeDocument();
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kMerged2023, ImportType::Rinex, progress, error)) << error;

    // The other run still holds the sample almanac alone; its GPS almanac replaces GPS only.
    ASSERT_TRUE(other->OnOpenDocument(kSem2015, ImportType::Sem, progress, error)) << error;
    EXPECT_EQ(other->Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(CountOf(*other, GnssSystem::Galileo), 26);
    EXPECT_EQ(CountOf(*other, GnssSystem::Glonass), 25);

    // The first run still holds the broadcast GPS records; its Galileo almanac keeps the other's GPS.
    ASSERT_TRUE(doc.OnOpenDocument(kGnss + "2023-06-09.xml", ImportType::GalileoXml, progress, error))
        << error;
    EXPECT_EQ(doc.Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(CountOf(doc, GnssSystem::Galileo), 23);
    EXPECT_EQ(CountOf(doc, GnssSystem::BeiDou), 43);
    for (const KeplerRecord& r : doc.Engine().Orbits().kepler)
        ASSERT_NE(r.sat.system, GnssSystem::Gps);

    const SvSet available = doc.Engine().Available();
    CZeltDoc& restarted = MakeDocument();
    EXPECT_EQ(restarted.Engine().Available(), available);
    EXPECT_EQ(restarted.Engine().Almanacs().slots[0].week, 1867);
}

// A run ended after the orbit store was written, before the almanac store followed it: the next
// start takes the GPS almanac committed with the orbits, not the older copy.
TEST_F(DocumentTest, TheGpsAlmanacCommittedWithTheOrbitsWinsOverAnOlderCopy)
{
    CZeltDoc& doc = MakeDocument();
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kMerged2023, ImportType::Rinex, progress, error)) << error;
    const std::string olderCopy = ReadWholeFile(AlmanacStorePath(DataFolder()));
    doc.weekRollover = {1024, 1024};
    ASSERT_TRUE(doc.OnOpenDocument(kSem2015, ImportType::Sem, progress, error)) << error;
    ASSERT_NE(ReadWholeFile(AlmanacStorePath(DataFolder())), olderCopy);
    std::ofstream(AlmanacStorePath(DataFolder()), std::ios::binary) << olderCopy;

    const SvSet available = doc.Engine().Available();
    CZeltDoc& restarted = MakeDocument();
    EXPECT_EQ(restarted.Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(restarted.Engine().Available(), available);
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

// A store that no longer reads is said to be lost, kept aside for the user, and not written over
// by the next import; a second damaged store gets a name of its own.
TEST_F(DocumentTest, ADamagedOrbitStoreIsNamedAndKeptAside)
{
    const std::string store = OrbitStorePath(DataFolder());
    std::string garbage(100, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 37 + 11);
    std::filesystem::create_directories(std::filesystem::path(store).parent_path());
    for (const char* keptAs : {".damaged", ".damaged-2"}) {
        std::ofstream(store, std::ios::binary) << garbage;
        CZeltDoc& doc = MakeDocument();
        EXPECT_EQ(doc.StoredDataWarning(), "The stored orbit data in " + store +
                                               " could not be read and were kept as " + store + keptAs +
                                               ": the systems they held have no data until they are "
                                               "imported again.");
        EXPECT_EQ(ReadWholeFile(store + keptAs), garbage);
        SilentImportProgress progress;
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(kMerged2023, ImportType::Rinex, progress, error)) << error;
        EXPECT_EQ(ReadWholeFile(store + keptAs), garbage);
    }
    EXPECT_EQ(MakeDocument().StoredDataWarning(), "");
}

// A run that may not write the store says the store did not read and leaves it where it is.
TEST_F(DocumentTest, ADamagedOrbitStoreStaysWhereItIsForARunThatWritesNoStore)
{
    const std::string store = OrbitStorePath(DataFolder());
    std::filesystem::create_directories(std::filesystem::path(store).parent_path());
    std::ofstream(store, std::ios::binary) << "ZELTORB damaged";
    CZeltDoc doc(DocumentServices{profile, ui, locale, clock, DataFolder(), true, true, false});
    doc.OnNewDocument();
    EXPECT_EQ(doc.StoredDataWarning(), "The stored orbit data in " + store +
                                           " could not be read: the systems it held have no data until "
                                           "they are imported again.");
    EXPECT_EQ(ReadWholeFile(store), "ZELTORB damaged");
}

// A refusal names the file and says why: what a navigation file held, or that the file is a zip
// archive; the data stay as they were.
TEST_F(DocumentTest, ARefusedFileIsNamedWithTheReason)
{
    CZeltDoc& doc = MakeDocument();
    const SvSet before = doc.Engine().Available();
    const std::filesystem::path folder = std::filesystem::path(DataFolder()) / "files";
    std::filesystem::create_directories(folder);
    const std::string header = (folder / "header.rnx").string();
    const std::string navigation = ReadWholeFile(kGnss + "brdc0010.22n");
    std::ofstream(header) << navigation.substr(0,
                                               navigation.find('\n', navigation.find("END OF HEADER")) + 1);
    const std::string zip = (folder / "almanacs.zip").string();
    std::ofstream(zip, std::ios::binary) << std::string("PK\x03\x04", 4) << std::string(200, '\x11');
    const struct {
        std::string path;
        ImportType type;
        std::string error;
    } cases[] = {
        {header, ImportType::Rinex, header + ": The file holds no ephemerides."},
        {zip, ImportType::Sem, zip + " is a zip archive: unpack it and open the file it holds."},
    };
    for (const auto& c : cases) {
        SilentImportProgress progress;
        std::string error;
        EXPECT_FALSE(doc.OnOpenDocument(c.path, c.type, progress, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(doc.Engine().Available(), before);
    }
}
