// The data folder of a user whose folders are named in other scripts than ASCII (a profile folder
// "C:\Users\Jürgen", a project in Greek or Chinese): every file the plain layers open, write, lock,
// list and remove there must be found under the name the user sees. Paths pass as UTF-8 and reach
// Windows as UTF-16; given to its narrow functions, they were read in the ANSI code page and named
// other files, or none.
#include "DocumentFixture.h"

#include "../base/TestFolder.h"
#include "almanac/AlmanacStoreFile.h"
#include "almanac/SilentImportProgress.h"
#include "base/AtomicFile.h"
#include "base/OutputFile.h"
#include "base/RegularFile.h"
#include "document/DataFolder.h"
#include "document/SiteFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Latin, Greek and Chinese letters, and a space (UTF-8: the source's and the program's encoding).
constexpr const char* kFolderName = "Zeltplätze Ωμέγα 測量";
constexpr const char* kSiteName = "Säntis Ωμέγα 測量";
const std::string kSem2015 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0843-2015-10-18.txt";

// A name as UTF-8 through the standard library's own conversion, not the program's.
std::string Utf8Name(const fs::path& name)
{
    const std::u8string utf8 = name.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The names the system lists in `folder`, sorted.
std::vector<std::string> Listed(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(Utf8Name(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

class NonAsciiFolderTest : public ::testing::Test
{
  protected:
    // A document whose data folder is the non-ASCII one.
    std::unique_ptr<CZeltDoc> MakeDocument()
    {
        auto doc = std::make_unique<CZeltDoc>(DocumentServices{profile_, ui_, locale_, clock_, DataFolder()});
        doc->OnNewDocument();
        return doc;
    }
    std::string DataFolder() const { return Utf8FromPath(folder_.Path()); }

    TestFolder folder_{kFolderName};
    MemoryProfile profile_;
    FakeUi ui_;
    EnglishLocaleTexts locale_;
    FixedClock clock_{LocalDateTime{2026, 12, 12, 10, 30, 0}};
};

TEST_F(NonAsciiFolderTest, TheFolderHasTheNameItWasGiven)
{
    const std::string name = Utf8Name(folder_.Path().filename());
    EXPECT_TRUE(name.starts_with(kFolderName)) << name;
    const std::vector<std::string> listed = Listed(folder_.Path().parent_path());
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
    EXPECT_TRUE(DataFolder().starts_with(Utf8FromPath(fs::temp_directory_path())));
    EXPECT_NE(DataFolder().find(kFolderName), std::string::npos);
}

// An almanac file of a non-ASCII name is imported, and the store is written (through a temporary
// file, under its lock and the commit's) and read back there, by the next start too.
TEST_F(NonAsciiFolderTest, TheAlmanacStoreIsWrittenLockedAndReadThere)
{
    const std::string almanac = folder_.File("Almanach Ωμέγα 測量.txt");
    fs::copy_file(kSem2015, PathFromUtf8(almanac));
    const std::unique_ptr<CZeltDoc> doc = MakeDocument();
    doc->weekRollover = {1024, 1024};
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc->OnOpenDocument(almanac, ImportType::Sem, progress, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(doc->Engine().Available().Count(), 31);

    const std::string store = AlmanacStorePath(DataFolder());
    GpsAlmanacSet stored;
    ASSERT_TRUE(ReadAlmanacStoreFile(store, stored));
    EXPECT_EQ(stored, doc->Engine().Almanacs());
    EXPECT_EQ(Listed(folder_.Path() / "data"),
              (std::vector<std::string>{"almanac.dat", "almanac.dat.lock", "orbits.commit.lock"}));

    const std::unique_ptr<CZeltDoc> next = MakeDocument();
    EXPECT_EQ(next->Engine().Almanacs(), stored);
    EXPECT_TRUE(ui_.messages.empty());
}

// The stored site and a site file named by the site, in the pos/ folder made for the dialog.
TEST_F(NonAsciiFolderTest, TheSiteIsStoredAndSiteFilesAreWrittenAndReadThere)
{
    const std::unique_ptr<CZeltDoc> doc = MakeDocument();
    SiteRecord site = doc->Site();
    site.name = kSiteName;
    site.latitude = 0.8249893149302;
    site.altitude = 2502;
    doc->OnSiteConfirmed(site);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
    EXPECT_EQ(Listed(folder_.Path() / "data"), (std::vector<std::string>{"site.dat", "site.dat.lock"}));
    EXPECT_EQ(MakeDocument()->Site().name, kSiteName);

    const std::string pos = FolderForDialog(SiteFilesFolder(DataFolder()), DataFolder());
    EXPECT_EQ(pos, SiteFilesFolder(DataFolder()));
    const std::string file = Utf8FromPath(PathFromUtf8(pos) / PathFromUtf8(std::string(kSiteName) + ".pos"));
    ASSERT_TRUE(WriteSiteFile(file, site));
    EXPECT_EQ(Listed(folder_.Path() / "pos"), (std::vector<std::string>{"Säntis Ωμέγα 測量.pos"}));
    const std::optional<SiteRecord> read = ReadSiteFile(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, kSiteName);
    EXPECT_EQ(read->altitude, 2502);
}

// A writer killed between its temporary file and the rename left one: the next start removes it.
TEST_F(NonAsciiFolderTest, ATemporaryLeftThereIsRemovedAtTheNextStart)
{
    const std::string store = AlmanacStorePath(DataFolder());
    fs::create_directories(PathFromUtf8(store).parent_path());
    ASSERT_TRUE(WriteStoreFile(store, std::vector<std::uint8_t>(2624, 7)));
    std::ofstream(folder_.Path() / "data" / ".almanac.dat.a1B2c3") << "left";
    MakeDocument();
    EXPECT_EQ(Listed(folder_.Path() / "data"), (std::vector<std::string>{"almanac.dat", "almanac.dat.lock"}));
}

// An output the user names there (a CSV, a drawing) replaces the old one and is read back whole.
TEST_F(NonAsciiFolderTest, AnOutputFileIsWrittenAndReadThere)
{
    const std::string csv = folder_.File("Bericht Ωμέγα 測量.csv");
    std::ostringstream standardOutput;
    std::string reason;
    for (const char* text : {"old\n", "new,text\n"}) {
        const std::string content = text;
        ASSERT_TRUE(WriteOutputFile(
            csv, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()),
            standardOutput, reason))
            << reason;
    }
    EXPECT_EQ(Listed(folder_.Path()), (std::vector<std::string>{"Bericht Ωμέγα 測量.csv"}));
    const auto bytes = ReadRegularFile(csv, 100);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new,text\n");
    EXPECT_TRUE(standardOutput.str().empty());
}

} // namespace
