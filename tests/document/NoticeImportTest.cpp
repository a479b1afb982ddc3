#include "DocumentFixture.h"

#include "almanac/NoticeStore.h"
#include "almanac/SilentImportProgress.h"
#include "document/AtTimeReport.h"
#include "document/DataFolder.h"

#include <filesystem>
#include <fstream>

namespace
{

const std::string kNanus = std::string(ZELT_TEST_DATA) + "/notices/gps/";
const std::string kBrdc2022 = std::string(ZELT_TEST_DATA) + "/gnss/brdc0010.22n";
// PRN 22: out from 2021-12-02 16:37 (SVN47, 2022001) until SVN41 took the number into service on
// 2022-01-26 21:40 (2022003).
constexpr int kG22 = 21;

bool Import(CZeltDoc& doc, const std::string& path, ImportType type, std::string& error)
{
    SilentImportProgress progress;
    return doc.OnOpenDocument(path, type, progress, error);
}

// Whether `sv` is visible at some sample of the epoch.
bool UpAtSomeSample(const CZeltDoc& doc, int sv)
{
    for (int k = 0; k < kEpochSampleCount; ++k) {
        if (doc.Engine().IsVisibleAtSample(sv, k))
            return true;
    }
    return false;
}

class NoticeImportTest : public DocumentTest
{
  protected:
    // The 2022-01-01 broadcast orbits over that whole day, UTC.
    CZeltDoc& DocumentOn2022()
    {
        CZeltDoc& doc = MakeDocument();
        std::string error;
        EXPECT_TRUE(Import(doc, kBrdc2022, ImportType::Rinex, error)) << error;
        doc.OnTimeZoneConfirmed(0);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2022, 1, 1, 0, 0, 0), 24 * 3600);
        return doc;
    }
};

} // namespace

TEST_F(NoticeImportTest, AnOutageTakesTheSatelliteOutAndTheStoreKeepsTheNotices)
{
    CZeltDoc& doc = DocumentOn2022();
    ASSERT_TRUE(UpAtSomeSample(doc, kG22));
    const auto dopBefore = doc.Engine().DopAt(0);

    std::string error;
    for (const char* file : {"2022001.nnu", "2022002.nnu", "2022003.nnu"})
        ASSERT_TRUE(Import(doc, kNanus + file, ImportType::Nanu, error)) << error;
    EXPECT_EQ(doc.LastImportNotices().read, 1);
    EXPECT_EQ(doc.LastImportNotices().added, 1);
    EXPECT_EQ(doc.Notices().size(), 3u);

    EXPECT_FALSE(UpAtSomeSample(doc, kG22));
    ASSERT_NE(doc.Engine().Outages().At(kG22, doc.Engine().StartTime()), nullptr);
    EXPECT_EQ(doc.Engine().Outages().At(kG22, DateTimeToGpsTime(2022, 1, 26, 21, 40, 0)), nullptr);
    // The orbit data and the other satellites stay as they were.
    EXPECT_TRUE(doc.Engine().Available().Contains(kG22));
    EXPECT_EQ(doc.Engine().Outages().At(0, doc.Engine().StartTime()), nullptr);
    if (doc.Engine().SampleElTenths(kG22, 0) >= doc.Engine().ElevMinTenths()) {
        EXPECT_NE(doc.Engine().DopAt(0), dopBefore);
    }

    // The same file again adds nothing; a new document finds the notices in the store.
    ASSERT_TRUE(Import(doc, kNanus + "2022001.nnu", ImportType::Nanu, error)) << error;
    EXPECT_EQ(doc.LastImportNotices().added, 0);
    std::vector<OutageNotice> stored;
    ASSERT_TRUE(ReadNoticeStoreFile(NoticeStorePath(DataFolder()), stored));
    EXPECT_EQ(stored.size(), 3u);
    CZeltDoc& reopened = DocumentOn2022();
    EXPECT_EQ(reopened.Notices().size(), 3u);
    EXPECT_FALSE(UpAtSomeSample(reopened, kG22));
}

TEST_F(NoticeImportTest, AtTimeNamesTheNoticeOfASatelliteAboveTheMask)
{
    CZeltDoc& doc = DocumentOn2022();
    std::string error;
    for (const char* file : {"2022001.nnu", "2022003.nnu"})
        ASSERT_TRUE(Import(doc, kNanus + file, ImportType::Nanu, error)) << error;
    // A current time at which PRN 22 stands above the mask.
    bool found = false;
    for (int k = 0; k < kEpochSampleCount && !found; ++k) {
        if (doc.Engine().SampleElTenths(kG22, k) < doc.Engine().ElevMinTenths())
            continue;
        doc.OnCurrentTimeConfirmed(doc.Engine().SampleTime(k));
        found = true;
    }
    ASSERT_TRUE(found);
    const AtTimeTable table = ComputeAtTime(doc.Engine());
    ASSERT_EQ(table.outOfService.size(), 1u);
    EXPECT_TRUE(table.outOfService.front().starts_with("22 (NANU 2022")) << table.outOfService.front();
    EXPECT_EQ(
        std::count_if(table.rows.begin(), table.rows.end(), [](const AtTimeRow& r) { return r.prn == 22; }),
        0);
    EXPECT_NE(AtTimeText(doc).find("Out of service: " + table.outOfService.front()), std::string::npos);
}

TEST_F(NoticeImportTest, AFileOfNoNoticeOrADamagedStoreChangesNothing)
{
    CZeltDoc& doc = DocumentOn2022();
    std::string error;
    const std::string noise = DataFolder() + "/noise.nnu";
    std::ofstream(noise) << "NOTICE ADVISORY TO NOBODY\r\nnothing here\r\n";
    EXPECT_FALSE(Import(doc, noise, ImportType::Nanu, error));
    EXPECT_NE(error.find("noise.nnu"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(NoticeStorePath(DataFolder())));

    // A store that does not read is neither used nor written over.
    std::filesystem::create_directories(std::filesystem::path(NoticeStorePath(DataFolder())).parent_path());
    const std::string damaged = "NOTICE ADVISORY TO NAVSTAR USERS (NANU) 20\n\x01\x02";
    std::ofstream(NoticeStorePath(DataFolder()), std::ios::binary) << damaged;
    error.clear();
    EXPECT_FALSE(Import(doc, kNanus + "2022001.nnu", ImportType::Nanu, error));
    EXPECT_NE(error.find("could not be read"), std::string::npos) << error;
    EXPECT_TRUE(doc.LastImportUnstored());
    std::ifstream in(NoticeStorePath(DataFolder()), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_TRUE(doc.Engine().Outages().Empty());
}

TEST_F(NoticeImportTest, AFreeTextNoticeThatNamesAnotherIsPointedOut)
{
    CZeltDoc& doc = DocumentOn2022();
    std::string error;
    for (const char* file : {"2022014.nnu", "2022015.nnu"}) {
        ASSERT_TRUE(Import(doc, kNanus + file, ImportType::Nanu, error)) << error;
        EXPECT_EQ(doc.LastImportCorrectionWarning(), "");
    }
    ASSERT_TRUE(Import(doc, kNanus + "2022016.nnu", ImportType::Nanu, error)) << error;
    EXPECT_TRUE(doc.LastImportCorrectionWarning().starts_with("NANU 2022016 names NANU 2022015"))
        << doc.LastImportCorrectionWarning();
    ASSERT_TRUE(Import(doc, kNanus + "2022017.nnu", ImportType::Nanu, error)) << error;
    EXPECT_EQ(doc.LastImportCorrectionWarning(), "");
}
