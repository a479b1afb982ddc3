#include "DocumentFixture.h"

#include "almanac/AlmanacStoreFile.h"
#include "almanac/SilentImportProgress.h"
#include "document/DataFolder.h"

#include <fstream>

namespace
{

const std::string kSem2015 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0843-2015-10-18.txt";

} // namespace

TEST_F(DocumentTest, AnImportReplacesTheSetStoresItAndKeepsEverythingElse)
{
    CZeltDoc& doc = MakeDocument();
    doc.nextViewIndex = 6;
    SetDeselectedMask(doc, 1u << 3);
    doc.OnCurrentTimeConfirmed(doc.Engine().startTime + 7200);
    const GpsTime start = doc.Engine().startTime;
    const GpsTime current = doc.Engine().currentTime;
    view.hints.clear();

    // The 2015 file needs the settings of its era: 10-bit week 843 is full week 1867.
    doc.weekRollover = {1024, 1024};
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kSem2015, ImportType::Sem, progress, error));
    EXPECT_EQ(error, "");

    EXPECT_EQ(doc.Engine().available.Count(), 31);
    EXPECT_FALSE(doc.Engine().available.Contains(9)); // the file has no PRN 10
    EXPECT_TRUE(doc.Engine().available.Contains(0));
    EXPECT_EQ(doc.Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(doc.nextViewIndex, 1);
    EXPECT_EQ(view.hints, std::vector<int>{kHintAlmanacLoaded});
    EXPECT_EQ(doc.Engine().deselected.Mask(), 1u << 3);
    EXPECT_EQ(doc.Engine().startTime, start);
    EXPECT_EQ(doc.Engine().currentTime, current);

    GpsAlmanacSet stored;
    ASSERT_TRUE(ReadAlmanacStoreFile(AlmanacStorePath(DataFolder()), stored));
    EXPECT_EQ(stored, doc.Engine().Almanacs());
}

TEST_F(DocumentTest, AFileWithoutAlmanacChangesNothing)
{
    CZeltDoc& doc = MakeDocument();
    const GpsAlmanacSet before = doc.Engine().Almanacs();
    view.hints.clear();
    const std::string noise = DataFolder() + "/noise.txt";
    std::ofstream(noise) << "nothing here\r\n\r\nnor here\r\n";
    SilentImportProgress progress;
    std::string error;

    EXPECT_FALSE(doc.OnOpenDocument(noise, ImportType::Sem, progress, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(doc.OnOpenDocument(DataFolder() + "/missing.txt", ImportType::Sem, progress, error));
    EXPECT_NE(error.find("missing.txt was not found."), std::string::npos) << error;

    EXPECT_EQ(doc.Engine().Almanacs(), before);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(std::filesystem::exists(AlmanacStorePath(DataFolder())));
}

TEST_F(DocumentTest, AHeadlessDocumentWritesNoFile)
{
    auto doc = std::make_unique<CZeltDoc>(
        DocumentServices{profile, ui, locale, clock, DataFolder(), true, true, false});
    doc->OnNewDocument();
    doc->weekRollover = {1024, 1024};
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc->OnOpenDocument(kSem2015, ImportType::Sem, progress, error));
    SiteRecord site = doc->Site();
    site.name = "Elsewhere";
    doc->OnSiteConfirmed(site);
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder()));
}
