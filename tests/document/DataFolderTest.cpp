/*
 * Tests the free functions that place the program's files. ProgramFolder finds the install folder
 * from the executable path. ResolveDataFolder chooses where data are kept: the home setting, a
 * portable install, or the user folder. The path helpers name the stores, the portable marker and
 * the dialog folders. The writability check is passed in as a callback, so only the
 * FolderForDialog test touches the disk.
 */
#include "document/DataFolder.h"

#include "../base/TestFolder.h"

#include <gtest/gtest.h>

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
    // The first path component named bin, in any case, decides; "binaries" does not count, no such
    // component gives an empty folder, and /bin gives the root.
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder(c.executable), c.folder) << c.executable;
}

#if defined(_WIN32)
// Windows paths, with a drive and either slash, are taken apart as Windows does, and the folders
// made up of them are joined with forward slashes, as Qt gives its own.
TEST(ProgramFolder, TakesWindowsPathsApartAsWindowsDoes)
{
    EXPECT_EQ(ProgramFolder("C:\\Program Files\\Zeltplan\\bin\\zeltplan.exe"), "C:/Program Files/Zeltplan");
    EXPECT_EQ(ProgramFolder("D:/Vermessung/Zeltplätze Ωμέγα/BIN/zeltplan.exe"),
              "D:/Vermessung/Zeltplätze Ωμέγα");
    EXPECT_EQ(AlmanacStorePath("C:\\Users\\Jürgen\\AppData\\Roaming\\QRNT\\Zeltplan"),
              "C:/Users/Jürgen/AppData/Roaming/QRNT/Zeltplan/data/almanac.dat");
    const auto writable = [](const std::string&) { return true; };
    // A drive root is not taken as the data folder, even where the check says it can be written.
    EXPECT_EQ(ResolveDataFolder("", "C:/", true, "C:/Users/u", writable), "C:/Users/u")
        << "the root of a drive";
    EXPECT_EQ(ResolveDataFolder("", "C:\\", true, "C:/Users/u", writable), "C:/Users/u")
        << "the root of a drive";
}
#endif

TEST(ResolveDataFolder, HomeThenPortableProgramFolderThenUserFolder)
{
    const struct {
        const char* name;
        const char* home;
        const char* program;
        bool portable;
        bool writable;
        const char* folder;
    } cases[] = {
        {"ZELTPLAN_HOME wins", "/tmp/home", "/home/me/zp", true, true, "/tmp/home"},
        {"ZELTPLAN_HOME wins over a system copy", "/tmp/home", "/usr", false, true, "/tmp/home"},
        {"portable copy", "", "/home/me/zp", true, true, "/home/me/zp"},
        {"portable copy on read-only media", "", "/media/stick/zp", true, false, "/user"},
        {"copy without the marker, though it could write", "", "/home/me/.local", false, true, "/user"},
        {"system copy run as root", "", "/usr", false, true, "/user"},
        {"system copy with a marker", "", "/usr/local", true, true, "/user"},
        {"copy below /opt with a marker", "", "/opt/Zeltplan", true, true, "/user"},
        {"no bin folder", "", "", true, true, "/user"},
        {"root of the drive", "", "/", true, true, "/user"},
    };
    // A non-empty home wins outright; otherwise the program folder is used only with the portable
    // marker, a writable data folder and a folder that is not a system one. Every other case takes
    // the user folder.
    for (const auto& c : cases) {
        const auto canWrite = [&c](const std::string&) { return c.writable; };
        EXPECT_EQ(ResolveDataFolder(c.home, c.program, c.portable, "/user", canWrite), c.folder) << c.name;
    }
}

TEST(ResolveDataFolder, AsksAboutTheDataFolderBelowTheProgramFolder)
{
    std::string asked;
    ResolveDataFolder("", "/home/me/zp", true, "/user", [&](const std::string& folder) {
        asked = folder;
        return true;
    });
    // Writability is asked of program/data, not of the program folder itself, and the stores are
    // data/almanac.dat and data/site.dat below it.
    EXPECT_EQ(asked, "/home/me/zp/data");
    EXPECT_EQ(AlmanacStorePath("/home/me/zp"), "/home/me/zp/data/almanac.dat");
    EXPECT_EQ(SiteStorePath("/home/me/zp"), "/home/me/zp/data/site.dat");
}

TEST(IsSystemFolder, TheRootUsrAndOptWithEverythingBelowThem)
{
    // Matching is by whole path component after resolving "..", so /usr/../opt/z counts and
    // /usrlocal does not.
    for (const char* folder : {"/", "/usr", "/usr/", "/usr/local", "/opt", "/opt/Zeltplan", "/usr/../opt/z"})
        EXPECT_TRUE(IsSystemFolder(folder)) << folder;
    for (const char* folder : {"/home/me/.local", "/usrlocal", "/srv/opt", "/tmp/usr", "/media/stick"})
        EXPECT_FALSE(IsSystemFolder(folder)) << folder;
}

TEST(PortableMarkerPath, IsBesideTheExecutable)
{
    EXPECT_EQ(PortableMarkerPath("/home/me/zp/bin/zeltplan"), "/home/me/zp/bin/zeltplan.portable");
}

// A missing raw/ or pos/ folder is made for the dialog; where it cannot be (a file of its name is
// in the way), the dialog opens in the data folder.
TEST(FolderForDialog, MakesTheFolderOrFallsBackToTheDataFolder)
{
    namespace fs = std::filesystem;
    const TestFolder folder("folder-for-dialog");
    const std::string data = Utf8FromPath(folder.Path());
    const std::string raw = ReceiverFilesFolder(data);
    // A missing folder is made and returned; a second call on the now existing folder returns it
    // again.
    EXPECT_EQ(FolderForDialog(raw, data), raw);
    EXPECT_TRUE(fs::is_directory(PathFromUtf8(raw)));
    EXPECT_EQ(FolderForDialog(raw, data), raw) << "an existing folder stays";

    const std::string pos = SiteFilesFolder(data);
    std::ofstream(PathFromUtf8(pos)) << "not a folder";
    // A file in the way of pos/ sends the dialog to the data folder instead.
    EXPECT_EQ(FolderForDialog(pos, data), data);
    EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(pos))) << "the file in the way is left as it was";
}
