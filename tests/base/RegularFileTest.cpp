/*
 * Tests ReadRegularFile and RegularFile on files made in a fresh TestFolder, which is removed with
 * its content afterwards. A regular file is read whole, even with embedded NULs. A folder, a
 * missing path, a FIFO or a device is refused with an error code, and the open does not block. A
 * file over the cap is refused with EFBIG. The length measured at open bounds every later read.
 */
#include "base/RegularFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test
{
  protected:
    // Writes in binary mode so that NUL bytes survive, and returns the UTF-8 path in the form the
    // readers take.
    std::string Write(const char* name, const std::string& content) const
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return Utf8FromPath(path);
    }

    TestFolder scratch_{"zeltplan-regular"};
    fs::path folder_ = scratch_.Path();
};

TEST_F(RegularFileTest, ReadsARegularFileWhole)
{
    const std::string path = Write("site.dat", std::string("ab\0cd", 5));
    int error = -1;
    // The cap of 5 equals the file's length and is accepted; the error starts at -1, so the check
    // that it becomes 0 shows success sets it.
    const auto bytes = ReadRegularFile(path, 5, &error);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("ab\0cd", 5));
    EXPECT_EQ(error, 0);
    // An empty file with a cap of 0 still yields a value, not nullopt.
    EXPECT_TRUE(ReadRegularFile(Write("empty", ""), 0).has_value());
}

// Devices, FIFOs and folders are refused at once: reading one would block, never end, or make no
// sense. A FIFO without a writer used to block the open itself. Windows has no FIFOs in folders.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    struct Case {
        std::string path;
        int error;
    };
    // The folder and the missing path give the system's own errno; every non-regular case below
    // gives kNotRegularFile instead.
    std::vector<Case> cases = {{Utf8FromPath(folder_), EISDIR}, {Utf8FromPath(folder_ / "missing"), ENOENT}};
#if defined(_WIN32)
    cases.push_back({"NUL", kNotRegularFile});
    cases.push_back({"\\\\.\\NUL", kNotRegularFile});
#else
    const fs::path fifo = folder_ / "almanac.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Nothing writes to this FIFO, so an open that waited for a writer would hang the test.
    cases.push_back({fifo.string(), kNotRegularFile});
    // These devices never end, so reading one whole would never return.
    cases.push_back({"/dev/zero", kNotRegularFile});
    cases.push_back({"/dev/urandom", kNotRegularFile});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RegularFile file;
        EXPECT_FALSE(file.Open(c.path));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Error(), c.error);
        int error = 0;
        // The 1 MiB cap exceeds anything here, so a refusal comes from the kind of file, not from
        // its size.
        EXPECT_FALSE(ReadRegularFile(c.path, 1 << 20, &error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(RegularFileTest, AFileOverTheCapIsNotRead)
{
    const std::string path = Write("big", std::string(100, 'x'));
    int error = 0;
    // 100 bytes against a cap of 99 gives EFBIG; the next line shows a cap equal to the length is
    // allowed.
    EXPECT_FALSE(ReadRegularFile(path, 99, &error).has_value());
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(ReadRegularFile(path, 100).has_value());
}

// Bytes appended after the open are not read: the length measured at open bounds every read.
TEST_F(RegularFileTest, ReadsNoMoreThanTheLengthAtOpen)
{
    const std::string path = Write("growing", "12345");
    RegularFile file;
    ASSERT_TRUE(file.Open(path));
    // The file now holds 9 bytes, but Length stays at the 5 measured at open.
    std::ofstream(path, std::ios::binary | std::ios::app) << "6789";
    char buffer[16] = {};
    EXPECT_EQ(file.Length(), 5u);
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    // Only the 2 bytes left of the 5 come back, although 13 would fit.
    EXPECT_EQ(file.Read(buffer + 3, sizeof buffer - 3), 2u);
    EXPECT_EQ(std::string(buffer), "12345");
    // At the end a read returns 0, and Failed stays false: reaching the end is not a failure.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.Failed());
}

} // namespace
