#include "base/WidePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kName = "Zeltplätze Ωμέγα 測量";
constexpr const char8_t* kName8 = u8"Zeltplätze Ωμέγα 測量";

// The path object holds the characters of the UTF-8 text, as the standard library's own UTF-8
// conversion reads them, and gives the same text back.
TEST(WidePath, AUtf8PathKeepsItsCharactersBothWays)
{
    const fs::path path = PathFromUtf8(std::string("folder/") + kName + "/site.pos");
    EXPECT_EQ(path, fs::path(u8"folder/" + std::u8string(kName8) + u8"/site.pos"));
    EXPECT_TRUE(path.parent_path().filename().u8string() == kName8);
    EXPECT_EQ(Utf8FromPath(path), std::string("folder/") + kName + "/site.pos");
    EXPECT_EQ(Utf8FromPath(path.filename()), "site.pos");
    EXPECT_EQ(PathFromUtf8(""), fs::path());
    EXPECT_EQ(Utf8FromPath(fs::path()), "");
}

TEST(WidePath, TheGenericFormHasForwardSlashes)
{
    const fs::path path = PathFromUtf8(kName) / "data" / "almanac.dat";
    EXPECT_EQ(GenericUtf8FromPath(path), std::string(kName) + "/data/almanac.dat");
}

#if defined(_WIN32)

// The one conversion for the Windows API gives the UTF-16 of the characters; bytes that are no
// UTF-8 become U+FFFD, which names no file anyone has.
TEST(WidePath, WindowsGetsUtf16)
{
    EXPECT_EQ(WidePath(kName), L"Zeltplätze Ωμέγα 測量");
    EXPECT_EQ(WidePath("C:\\Users\\J\xC3\xBCrgen"), L"C:\\Users\\J\u00FCrgen");
    EXPECT_EQ(WidePath("J\xFCrgen"), L"J\uFFFDrgen"); // Latin-1, not UTF-8
    EXPECT_EQ(WidePath(""), L"");
    EXPECT_EQ(Utf8FromWide(L"Zeltplätze Ωμέγα 測量"), kName);
}

// The program's arguments come from the wide command line, not from the ANSI `argv`; for ASCII
// arguments (ctest's --gtest_filter) the two agree.
TEST(WidePath, TheArgumentsAreTheCommandLinesInUtf8)
{
    const std::vector<std::string> arguments = CommandLineArguments(0, nullptr);
    ASSERT_EQ(arguments.size(), static_cast<std::size_t>(__argc - 1));
    for (int i = 1; i < __argc; ++i)
        EXPECT_EQ(arguments[static_cast<std::size_t>(i - 1)], __argv[i]);
}

#else

TEST(WidePath, TheArgumentsAreArgvAfterTheProgramsName)
{
    char program[] = "zeltplan";
    char file[] = "Zeltpl\xC3\xA4tze.sem";
    char* argv[] = {program, file, nullptr};
    EXPECT_EQ(CommandLineArguments(2, argv), std::vector<std::string>{file});
    EXPECT_EQ(CommandLineArguments(1, argv), std::vector<std::string>{});
    EXPECT_EQ(CommandLineArguments(0, argv), std::vector<std::string>{});
}

#endif

} // namespace
