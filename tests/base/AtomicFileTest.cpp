#include "base/AtomicFile.h"
#include "base/FileLock.h"
#include "base/RegularFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr std::size_t kStoreSize = 2624;

class AtomicFileTest : public ::testing::Test
{
  protected:
    // Everything in the folder but `keep`.
    std::vector<std::string> Leftovers(const std::vector<std::string>& keep) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = Utf8FromPath(entry.path().filename());
            if (std::find(keep.begin(), keep.end(), name) == keep.end())
                names.push_back(name);
        }
        return names;
    }

    TestFolder scratch_{"zeltplan-atomic"};
    fs::path folder_ = scratch_.Path();
};

// Two instances storing alternately while a third reads: the reader only ever sees one writer's
// whole file. With a fixed temporary name the writers truncated each other's file and the
// reader saw it short or empty. Windows replaces no file that is open: there the writer tries again
// until the reader has closed it, and a reader that opened the file again at once, which no reader
// of the store does, would keep it from ever finding the file closed; there it pauses.
TEST_F(AtomicFileTest, AReaderNeverSeesAShortFileWhileTwoWritersStore)
{
    const std::string path = Utf8FromPath(folder_ / "almanac.dat");
    const std::vector<std::uint8_t> first(kStoreSize, 0x11);
    const std::vector<std::uint8_t> second(kStoreSize, 0x22);
    ASSERT_TRUE(WriteStoreFile(path, first));

    std::atomic<bool> writing{true};
    std::atomic<int> failedWrites{0};
    const auto writer = [&](const std::vector<std::uint8_t>& bytes) {
        for (int i = 0; i < 150; ++i) {
            if (!WriteStoreFile(path, bytes))
                ++failedWrites;
        }
    };
    int reads = 0;
    int badReads = 0;
    std::thread one(writer, std::cref(first));
    std::thread two(writer, std::cref(second));
    std::thread reader([&] {
        while (writing) {
            const auto bytes = ReadRegularFile(path, kStoreSize * 2);
            ++reads;
            if (!bytes || (*bytes != first && *bytes != second))
                ++badReads;
#if defined(_WIN32)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
        }
    });
    one.join();
    two.join();
    writing = false;
    reader.join();

    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Leftovers({"almanac.dat", "almanac.dat.lock"}), std::vector<std::string>{});
}

// A reader that holds the file open (on Windows: a virus scanner, an indexer, another instance
// reading it) delays the replace until it closes the file; it does not make it fail.
TEST_F(AtomicFileTest, AFileHeldOpenIsReplacedOnceItIsClosed)
{
    const std::string path = Utf8FromPath(folder_ / "almanac.dat");
    ASSERT_TRUE(WriteStoreFile(path, std::vector<std::uint8_t>(kStoreSize, 1)));
    auto reader = std::make_unique<RegularFile>();
    ASSERT_TRUE(reader->Open(path));
    std::thread closer([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.reset();
    });
    EXPECT_TRUE(WriteStoreFile(path, std::vector<std::uint8_t>(kStoreSize, 2)));
    closer.join();
    EXPECT_EQ(ReadRegularFile(path, kStoreSize), std::vector<std::uint8_t>(kStoreSize, 2));
    EXPECT_EQ(Leftovers({"almanac.dat", "almanac.dat.lock"}), std::vector<std::string>{});
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const std::string path = Utf8FromPath(folder_ / "site.dat");
    const std::vector<std::uint8_t> old = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, old));
    // A folder where the file should go cannot be replaced by a file.
    const std::string occupied = Utf8FromPath(folder_ / "occupied");
    fs::create_directory(occupied);
    fs::create_directory(folder_ / "occupied" / "inside");
    EXPECT_FALSE(WriteFileAtomically(occupied, old));
    EXPECT_FALSE(WriteFileAtomically(Utf8FromPath(folder_ / "missing" / "site.dat"), old));
    EXPECT_EQ(ReadRegularFile(path, 100), old);
    EXPECT_EQ(Leftovers({"site.dat", "occupied"}), std::vector<std::string>{});
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn)
{
#if defined(_WIN32)
    GTEST_SKIP() << "POSIX modes and the umask: a Windows file takes its access list from its folder";
#else
    const mode_t mask = umask(022);
    const std::string fresh = Utf8FromPath(folder_ / "fresh.csv");
    ASSERT_TRUE(WriteFileAtomically(fresh, std::vector<std::uint8_t>{1}));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);

    ASSERT_EQ(chmod(fresh.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(fresh, std::vector<std::uint8_t>{2}));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    umask(mask);
#endif
}

// A second instance waits for the lock and gives up after the bounded wait.
TEST_F(AtomicFileTest, TheStoreLockIsHeldByOneWriterAtATime)
{
    const std::string lockPath = LockPathFor(Utf8FromPath(folder_ / "almanac.dat"));
    FileLock holder;
    ASSERT_TRUE(holder.Acquire(lockPath));
    FileLock other;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(other.Acquire(lockPath, std::chrono::milliseconds(100)));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    EXPECT_FALSE(other.Held());

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.Release();
    });
    EXPECT_TRUE(other.Acquire(lockPath, std::chrono::seconds(5)));
    release.join();
}

// What a killed writer left is removed at the next start, but never while another writer holds
// the lock, nor anything that only looks alike.
TEST_F(AtomicFileTest, TemporariesLeftByAKilledWriterAreRemovedUnlessTheLockIsHeld)
{
    const std::string store = Utf8FromPath(folder_ / "almanac.dat");
    ASSERT_TRUE(WriteStoreFile(store, std::vector<std::uint8_t>(kStoreSize, 7)));
    for (const char* name : {".almanac.dat.a1B2c3", ".almanac.dat.zzzzzz", ".almanac.dat.short",
                             ".site.dat.a1B2c3", "almanac.dat.a1B2c3"})
        std::ofstream(folder_ / name) << "left";
    const std::vector<std::string> unrelated = {".almanac.dat.short", ".site.dat.a1B2c3",
                                                "almanac.dat.a1B2c3"};
    std::vector<std::string> keep = {"almanac.dat", "almanac.dat.lock"};
    keep.insert(keep.end(), unrelated.begin(), unrelated.end());

    FileLock other;
    ASSERT_TRUE(other.Acquire(LockPathFor(store)));
    RemoveLeftoverTemporaries(store);
    EXPECT_EQ(Leftovers(keep).size(), 2u);
    other.Release();

    RemoveLeftoverTemporaries(store);
    EXPECT_TRUE(Leftovers(keep).empty());
    for (const std::string& name : unrelated)
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
}

// A writer waiting for the lock has it at the next release, even while another takes it again at
// once in a loop: polling for it lost nearly every race, and one writer went seconds without a turn.
TEST_F(AtomicFileTest, AWaitingWriterHasTheLockAtTheNextRelease)
{
    const std::string lockPath = LockPathFor(Utf8FromPath(folder_ / "almanac.dat"));
    constexpr int kRounds = 3000;
    std::atomic<int> rounds{0};
    std::atomic<bool> served{false};
    std::thread busy([&] {
        FileLock lock;
        for (int i = 0; i < kRounds && !served; ++i) {
            EXPECT_TRUE(lock.Acquire(lockPath));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lock.Release();
            ++rounds;
        }
    });
    while (rounds == 0)
        std::this_thread::yield();
    FileLock waiter;
    const int before = rounds;
    EXPECT_TRUE(waiter.Acquire(lockPath, std::chrono::seconds(20)));
    const int after = rounds;
    served = true;
    waiter.Release();
    busy.join();
    // A few rounds pass while the waiting thread starts on a loaded machine; a starved writer waits
    // out nearly all of them.
    EXPECT_LE(after - before, kRounds / 30)
        << "the waiting writer had to let the busy one take the lock again";
}

} // namespace
