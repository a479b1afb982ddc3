// The almanac shipped with the program is called a sample wherever the prediction is described,
// until data of the user's own replace it; and the document knows how old its orbit data are.

#include "DocumentFixture.h"

#include "almanac/SilentImportProgress.h"
#include "document/AtTimeReport.h"

namespace
{

const std::string kTestData = ZELT_TEST_DATA;
const std::string kSem2023 = kTestData + "/almanacs/sem-week0238-2023-10-29.txt";
const std::string kGalileoXml = kTestData + "/gnss/2023-06-09.xml";

bool Import(CZeltDoc& doc, const std::string& path, ImportType type)
{
    SilentImportProgress progress;
    std::string error;
    return doc.OnOpenDocument(path, type, progress, error);
}

TEST_F(DocumentTest, TheShippedAlmanacIsASampleUntilTheUserImportsOne)
{
    CZeltDoc& doc = MakeDocument();
    EXPECT_TRUE(doc.UsesSampleAlmanac());
    // The epoch starts 2026-12-12 08:00 UTC; the sample's almanac is of 2024-06-03 16:57:36 GPS time,
    // 921.6 days before.
    EXPECT_EQ(doc.AlmanacCaption(), "With the SAMPLE almanac of 06/03/2024, age 922 d");
    EXPECT_EQ(DataAgeLine(doc), "Data age: GPS SAMPLE 922 d");

    // 2023-10-29 17:04 GPS time lies 1139.6 days before the epoch's start.
    ASSERT_TRUE(Import(doc, kSem2023, ImportType::Sem));
    EXPECT_FALSE(doc.UsesSampleAlmanac());
    EXPECT_EQ(doc.AlmanacCaption(), "With almanac 10/29/2023, age 1140 d");

    // A later start reads the stored almanac: no sample any more.
    CZeltDoc again(DocumentServices{profile, ui, locale, clock, DataFolder()});
    again.OnNewDocument();
    EXPECT_FALSE(again.UsesSampleAlmanac());
}

TEST_F(DocumentTest, DataOfAnotherSystemLeaveTheGpsSampleMarked)
{
    CZeltDoc& doc = MakeDocument();
    ASSERT_TRUE(Import(doc, kGalileoXml, ImportType::GalileoXml));
    EXPECT_TRUE(doc.UsesSampleAlmanac());
    const std::string ages = DataAgeLine(doc);
    EXPECT_TRUE(ages.starts_with("Data age: GPS SAMPLE 922 d, Galileo ")) << ages;
}

TEST_F(DocumentTest, OrbitDataAreOldByTheClock)
{
    // 2024-06-03 16:57 is the sample's epoch: a week later it is a week old.
    for (const auto& [now, olderThan30] : {std::pair{LocalDateTime{2024, 6, 10, 12, 0, 0}, false},
                                           std::pair{LocalDateTime{2024, 7, 4, 12, 0, 0}, true}}) {
        const FixedClock at(now);
        CZeltDoc doc(DocumentServices{profile, ui, locale, at, DataFolder()});
        doc.OnNewDocument();
        EXPECT_EQ(doc.OrbitDataOlderThan(30), olderThan30) << now.month << "/" << now.day;
        EXPECT_FALSE(doc.OrbitDataOlderThan(40));
    }
    // Without any data there is nothing fresh.
    DocumentServices none{profile, ui, locale, clock, DataFolder()};
    none.readStoredAlmanac = false;
    CZeltDoc empty(none);
    empty.OnNewDocument();
    EXPECT_TRUE(empty.OrbitDataOlderThan(30));
}

} // namespace
