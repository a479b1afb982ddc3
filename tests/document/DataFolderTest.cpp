#include "document/DataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(ProgramFolder, IsTheFolderAboveTheFirstBinComponent)
{
    const struct {
        const char* executable;
        const char* folder;
    } cases[] = {
        {"/opt/Zeltplan/bin/zeltplan", "/opt/Zeltplan"},
        {"/opt/Zeltplan/BIN/zeltplan", "/opt/Zeltplan"},
        {"/home/me/Bin/tools/bin/zeltplan", "/home/me"},
        {"/usr/local/binaries/zeltplan", ""},
        {"/home/me/zeltplan", ""},
        {"/bin/zeltplan", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder(c.executable), c.folder) << c.executable;
}

TEST(ResolveDataFolder, HomeThenWritableProgramFolderThenUserFolder)
{
    const auto writable = [](const std::string&) { return true; };
    const auto readOnly = [](const std::string&) { return false; };
    EXPECT_EQ(ResolveDataFolder("/tmp/home", "/opt/z", "/user", writable), "/tmp/home");
    EXPECT_EQ(ResolveDataFolder("", "/opt/z", "/user", writable), "/opt/z");
    EXPECT_EQ(ResolveDataFolder("", "/opt/z", "/user", readOnly), "/user");
    EXPECT_EQ(ResolveDataFolder("", "", "/user", writable), "/user");
    EXPECT_EQ(ResolveDataFolder("", "/", "/user", writable), "/user");
}

TEST(ResolveDataFolder, AsksAboutTheDataFolderBelowTheProgramFolder)
{
    std::string asked;
    ResolveDataFolder("", "/opt/z", "/user", [&](const std::string& folder) {
        asked = folder;
        return true;
    });
    EXPECT_EQ(asked, "/opt/z/data");
    EXPECT_EQ(AlmanacStorePath("/opt/z"), "/opt/z/data/almanac.dat");
    EXPECT_EQ(SiteStorePath("/opt/z"), "/opt/z/data/site.dat");
}

// A missing raw/ or pos/ folder is made for the dialog; where it cannot be (a file of its name is
// in the way), the dialog opens in the data folder.
TEST(FolderForDialog, MakesTheFolderOrFallsBackToTheDataFolder)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(testing::TempDir()) / ("folder-for-dialog-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string raw = ReceiverFilesFolder(data.string());
    EXPECT_EQ(FolderForDialog(raw, data.string()), raw);
    EXPECT_TRUE(fs::is_directory(raw));
    EXPECT_EQ(FolderForDialog(raw, data.string()), raw) << "an existing folder stays";

    const std::string pos = SiteFilesFolder(data.string());
    std::ofstream(pos) << "not a folder";
    EXPECT_EQ(FolderForDialog(pos, data.string()), data.string());
    EXPECT_TRUE(fs::is_regular_file(pos)) << "the file in the way is left as it was";
    fs::remove_all(data);
}
