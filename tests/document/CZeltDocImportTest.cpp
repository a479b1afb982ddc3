/*
 * Drives OnOpenDocument with SEM files and checks what an import changes and what it keeps. A good
 * file replaces the engine's almanac set and available SVs, resets the view index and sends one
 * hint, while deselection, start and current time stay. It also writes the set to the almanac
 * store, which reads back equal. A file without almanacs, a missing file, or a store that cannot
 * be written all leave the set, the hints and the store untouched; the last fails with the
 * system's reason.
 */
#include "DocumentFixture.h"

#include "almanac/AlmanacStoreFile.h"
#include "almanac/SilentImportProgress.h"
#include "document/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

const std::string kSem2015 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0843-2015-10-18.txt";

} // namespace

TEST_F(DocumentTest, AnImportReplacesTheSetStoresItAndKeepsEverythingElse)
{
    CZeltDoc& doc = MakeDocument();
    // Non-default state set before the import, so the checks below can tell a reset value (the
    // view index back to 1) from a kept one (the mask, start and current time).
    doc.nextViewIndex = 6;
    SetDeselectedMask(doc, 1u << 3);
    doc.OnCurrentTimeConfirmed(doc.Engine().StartTime() + 7200);
    const GpsTime start = doc.Engine().StartTime();
    const GpsTime current = doc.Engine().CurrentTime();
    // Startup already sent the almanac-loaded hint; clearing here makes the check below see only
    // the import's hints.
    view.hints.clear();

    // The 2015 file needs the settings of its era: 10-bit week 843 is full week 1867.
    doc.weekRollover = {1024, 1024};
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kSem2015, ImportType::Sem, progress, error));
    EXPECT_EQ(error, "");

    // Slots are indexed by PRN minus one: 31 of 32 are filled, slot 9 (PRN 10) is empty and slot 0
    // holds PRN 1.
    EXPECT_EQ(doc.Engine().Available().Count(), 31);
    EXPECT_FALSE(doc.Engine().Available().Contains(9)); // the file has no PRN 10
    EXPECT_TRUE(doc.Engine().Available().Contains(0));
    EXPECT_EQ(doc.Engine().Almanacs().slots[0].week, 1867);
    EXPECT_EQ(doc.nextViewIndex, 1);
    EXPECT_EQ(view.hints, std::vector<int>{kHintAlmanacLoaded});
    EXPECT_EQ(doc.Engine().Deselected().Mask(), 1u << 3);
    EXPECT_EQ(doc.Engine().StartTime(), start);
    EXPECT_EQ(doc.Engine().CurrentTime(), current);

    GpsAlmanacSet stored;
    // The store must hold exactly the set the engine now predicts from, so that the next start
    // finds the same data.
    ASSERT_TRUE(ReadAlmanacStoreFile(AlmanacStorePath(DataFolder()), stored));
    EXPECT_EQ(stored, doc.Engine().Almanacs());
}

TEST_F(DocumentTest, AFileWithoutAlmanacChangesNothing)
{
    CZeltDoc& doc = MakeDocument();
    const GpsAlmanacSet before = doc.Engine().Almanacs();
    view.hints.clear();
    const std::string noise = DataFolder() + "/noise.txt";
    // A text file with no almanac records in it.
    std::ofstream(noise) << "nothing here\r\n\r\nnor here\r\n";
    SilentImportProgress progress;
    std::string error;

    // A file that parses to nothing fails without an error text; a missing file fails with a text
    // that names it.
    EXPECT_FALSE(doc.OnOpenDocument(noise, ImportType::Sem, progress, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(doc.OnOpenDocument(DataFolder() + "/missing.txt", ImportType::Sem, progress, error));
    EXPECT_NE(error.find("missing.txt was not found."), std::string::npos) << error;

    EXPECT_EQ(doc.Engine().Almanacs(), before);
    EXPECT_TRUE(view.hints.empty());
    // A failed import creates no store file.
    EXPECT_FALSE(std::filesystem::exists(AlmanacStorePath(DataFolder())));
}

TEST_F(DocumentTest, AHeadlessDocumentWritesNoFile)
{
    // A document built with these extra service flags, unlike the fixture's, leaves the data
    // folder empty after both an import and a site change.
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

// Data that cannot be stored are not shown either: the window and the next start agree. When the
// almanac store was written and the other store then failed, the almanac store is put back.
TEST_F(DocumentTest, DataThatCannotBeStoredAreRefusedWithTheReason)
{
    namespace fs = std::filesystem;
    // The folder that holds the almanac store; the first case puts a file of that name in its way.
    const fs::path data = fs::path(AlmanacStorePath(DataFolder())).parent_path();
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
    } cases[] = {
        {"data is a file", [&] { std::ofstream(data) << "in the way"; }, "Not a directory"},
        {"the orbit store is a folder", [&] { fs::create_directories(OrbitStorePath(DataFolder())); },
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty data folder and a new document, so a spoiled path from
        // the case before cannot leak in.
        fs::remove_all(DataFolder());
        fs::create_directories(DataFolder());
        CZeltDoc& doc = MakeDocument();
        const GpsAlmanacSet before = doc.Engine().Almanacs();
        // The path is spoiled after startup, so only the import's store write meets it.
        c.spoil();
        view.hints.clear();
        doc.weekRollover = {1024, 1024};
        SilentImportProgress progress;
        std::string error;

        EXPECT_FALSE(doc.OnOpenDocument(kSem2015, ImportType::Sem, progress, error));
        EXPECT_NE(error.find("could not be stored"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The refused import keeps the old set, sends no hint, and leaves no regular almanac store
        // file behind.
        EXPECT_TRUE(doc.LastImportUnstored());
        EXPECT_EQ(doc.Engine().Almanacs(), before);
        EXPECT_TRUE(view.hints.empty());
        EXPECT_FALSE(fs::is_regular_file(AlmanacStorePath(DataFolder())));
    }
}

TEST_F(DocumentTest, ASiteThatCannotBeStoredIsSaidToLastThisRunOnly)
{
    CZeltDoc& doc = MakeDocument();
    // A folder at the site store path makes the site write fail, yet the new site is still taken
    // for this run.
    std::filesystem::create_directories(SiteStorePath(DataFolder()));
    SiteRecord site = doc.Site();
    site.name = "Elsewhere";
    doc.OnSiteConfirmed(site);
    EXPECT_EQ(doc.Site().name, "Elsewhere");
    // Exactly one message, carrying both the notice and the system's reason.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("until Zeltplan ends"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("Is a directory"), std::string::npos) << ui.messages[0];
}
