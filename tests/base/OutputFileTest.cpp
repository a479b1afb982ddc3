#include "base/OutputFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test
{
  protected:
    bool Write(const fs::path& path, const std::string& text, std::string& reason)
    {
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        return WriteOutputFile(Utf8FromPath(path), std::span(data, text.size()), out_, reason);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
#if !defined(_WIN32)
    static mode_t Mode(const fs::path& path)
    {
        struct stat status {
        };
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status.st_mode;
    }
#endif

    TestFolder scratch_{"zeltplan-output"};
    fs::path folder_ = scratch_.Path();
    std::ostringstream out_;
};

TEST_F(OutputFileTest, ADashIsStandardOutput)
{
    std::string reason;
    EXPECT_TRUE(Write("-", "a,b\n", reason));
    EXPECT_EQ(out_.str(), "a,b\n");
    EXPECT_FALSE(fs::exists(folder_ / "-"));
}

// The names of standard output are standard output, not links to a file to replace: a shell that
// sent it to a file keeps what was written before.
TEST_F(OutputFileTest, TheNamesOfStandardOutputAreStandardOutput)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /dev/stdout";
#else
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        out_.str({});
        std::string reason;
        EXPECT_TRUE(Write(name, "x\n", reason)) << name << ": " << reason;
        EXPECT_EQ(out_.str(), "x\n") << name;
    }
#endif
}

// A FIFO that no program reads is refused after a short wait, not waited on forever.
TEST_F(OutputFileTest, AFifoWithoutAReaderIsRefused)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs in folders";
#else
    const fs::path fifo = folder_ / "unread";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string reason;
    EXPECT_FALSE(Write(fifo, "lost", reason));
    EXPECT_EQ(reason, "no program reads from it");
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
#endif
}

// A link stays a link, and the file it names gets the output, replaced in its own folder.
TEST_F(OutputFileTest, ALinkIsFollowedToTheFileItNames)
{
#if defined(_WIN32)
    GTEST_SKIP() << "making a link on Windows takes a privilege that users seldom have, and Wine makes "
                    "none: the link branch of the Windows writer is untested";
#else
    fs::create_directory(folder_ / "real");
    std::ofstream(folder_ / "real" / "out.csv") << "old";
    fs::create_symlink("real/out.csv", folder_ / "link.csv");
    fs::create_symlink("real/new.csv", folder_ / "dangling.csv");

    std::string reason;
    ASSERT_TRUE(Write(folder_ / "link.csv", "new", reason)) << reason;
    ASSERT_TRUE(Write(folder_ / "dangling.csv", "made", reason)) << reason;

    EXPECT_TRUE(S_ISLNK(Mode(folder_ / "link.csv")));
    EXPECT_EQ(Read(folder_ / "real" / "out.csv"), "new");
    EXPECT_TRUE(S_ISLNK(Mode(folder_ / "dangling.csv")));
    EXPECT_EQ(Read(folder_ / "real" / "new.csv"), "made");
#endif
}

// A FIFO (as a device would be) is written as a stream and stays what it was.
TEST_F(OutputFileTest, AFifoIsWrittenAsAStream)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs in folders: ADeviceIsWrittenAsAStream writes to NUL instead";
#else
    const fs::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reader = std::async(std::launch::async, [&fifo] { return Read(fifo); });

    std::string reason;
    EXPECT_TRUE(Write(fifo, "streamed", reason)) << reason;
    EXPECT_EQ(reader.get(), "streamed");
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
#endif
}

// A device is written as a stream: the output goes to the device, and no file is made for it.
TEST_F(OutputFileTest, ADeviceIsWrittenAsAStream)
{
#if defined(_WIN32)
    const std::vector<std::string> devices = {"NUL", Utf8FromPath(folder_ / "NUL"), "\\\\.\\NUL"};
#else
    const std::vector<std::string> devices = {"/dev/null"};
#endif
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    for (const std::string& device : devices) {
        std::string reason;
        EXPECT_TRUE(Write(PathFromUtf8(device), "nothing", reason)) << device << ": " << reason;
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(OutputFileTest, AnExistingFileKeepsItsModeAndANewOneGetsTheUsualOne)
{
#if defined(_WIN32)
    GTEST_SKIP() << "POSIX modes and the umask: a Windows file takes its access list from its folder";
#else
    const fs::path existing = folder_ / "kept.json";
    std::ofstream(existing) << "old";
    ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
    const mode_t mask = ::umask(022);

    std::string reason;
    EXPECT_TRUE(Write(existing, "new", reason)) << reason;
    EXPECT_TRUE(Write(folder_ / "fresh.json", "new", reason)) << reason;
    ::umask(mask);

    EXPECT_EQ(Mode(existing) & 07777, 0640U);
    EXPECT_EQ(Read(existing), "new");
    EXPECT_EQ(Mode(folder_ / "fresh.json") & 07777, 0644U);
#endif
}

TEST_F(OutputFileTest, WhatCannotBeWrittenIsRefusedWithTheSystemsReason)
{
    std::string reason;
    EXPECT_FALSE(Write(folder_ / "no" / "such" / "folder.csv", "x", reason));
    EXPECT_EQ(reason, std::strerror(ENOENT));
    EXPECT_FALSE(Write(folder_, "x", reason));
    EXPECT_EQ(reason, std::strerror(EISDIR));
#if !defined(_WIN32) // no links there (see ALinkIsFollowedToTheFileItNames)
    fs::create_symlink("loop", folder_ / "loop");
    EXPECT_FALSE(Write(folder_ / "loop", "x", reason));
    EXPECT_EQ(reason, std::strerror(ELOOP));
#endif
}

#if defined(_WIN32)

// A file marked read-only is refused, not replaced, and stays as it was.
TEST_F(OutputFileTest, AReadOnlyFileIsRefusedNotReplaced)
{
    const fs::path locked = folder_ / "locked.csv";
    std::ofstream(locked) << "old";
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string reason;
    EXPECT_FALSE(Write(locked, "new", reason));
    EXPECT_EQ(reason, std::strerror(EACCES));
    EXPECT_EQ(Read(locked), "old");
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

#else

// Run by a user who is not root (root may write any file): in a child that gives root up.
TEST_F(OutputFileTest, AReadOnlyFileIsRefusedNotReplaced)
{
    constexpr uid_t kNobody = 65534;
    const fs::path locked = folder_ / "locked.csv";
    std::ofstream(locked) << "old";
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        std::string reason;
        const bool written = Write(locked, "new", reason);
        ::_exit(written ? 1 : (reason == std::strerror(EACCES) ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: another reason, 3: could not give root up";
    EXPECT_EQ(Read(locked), "old");
    EXPECT_EQ(Mode(locked) & 07777, 0444U);
}

#endif

} // namespace
