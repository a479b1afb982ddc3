#include "base/AtomicFile.h"

#include "base/FileLock.h"
#include "base/WidePath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include "base/WindowsError.h"

#include <fcntl.h>
#include <io.h>
#include <random>
#include <thread>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

namespace fs = std::filesystem;

// The temporary file starts with a dot and the target's name, so that a leftover one is hidden and
// says whose it was.
constexpr std::size_t kUniqueChars = 6; // the XXXXXX that mkstemp replaces

std::string TemporaryPattern(const fs::path& target)
{
    // Appended piece by piece: GCC 12 takes "." + name for an overlapping copy when optimising.
    std::string name = ".";
    name += Utf8FromPath(target.filename());
    name += ".XXXXXX";
    return Utf8FromPath(target.parent_path() / PathFromUtf8(name));
}

#if defined(_WIN32)

// A file that another program has open (a reader, a virus scanner, the search indexer) cannot be
// replaced until it closes it: the replace is tried again for a while.
constexpr std::chrono::milliseconds kReplaceRetryInterval{1};
constexpr std::chrono::milliseconds kReplaceWait{2000};

int CreateUnique(std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = name;
        for (std::size_t i = candidate.size() - kUniqueChars; i < candidate.size(); ++i)
            candidate[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        const std::wstring wide = WidePath(candidate);
        HANDLE handle =
            CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
            if (descriptor < 0) {
                CloseHandle(handle);
                DeleteFileW(wide.c_str());
                return -1;
            }
            name = candidate;
            return descriptor;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            FailWithLastError(wide);
            return -1;
        }
    }
    return -1;
}
long long WriteSome(int descriptor, const std::uint8_t* bytes, std::size_t count)
{
    return _write(descriptor, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
// _commit is FlushFileBuffers.
bool SyncAndClose(int descriptor)
{
    const bool synced = _commit(descriptor) == 0;
    return (_close(descriptor) == 0) && synced;
}
bool ReplaceFile(const std::string& from, const std::string& to)
{
    const std::wstring source = WidePath(from);
    const std::wstring target = WidePath(to);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kReplaceWait;
    for (;;) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        const bool readOnly =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
        if (!held || readOnly || std::chrono::steady_clock::now() >= deadline) {
            errno = ErrnoFromWindowsError(error, target);
            return false;
        }
        std::this_thread::sleep_for(kReplaceRetryInterval);
    }
}
void SyncFolder(const fs::path&)
{
    // MOVEFILE_WRITE_THROUGH has already flushed the rename.
}

#else

// mkstemp makes the file readable by its owner only; a new file gets the permissions any other
// new file would get, and a replaced one keeps its own, and its owner where the user may give it.
void GiveUsualPermissions(int descriptor, const fs::path& target)
{
    struct stat existing {
    };
    if (::stat(target.c_str(), &existing) == 0) {
        // Only root may give a file to another user; anyone else replaces files already theirs.
        const int given = ::fchown(descriptor, existing.st_uid, existing.st_gid);
        static_cast<void>(given);
        ::fchmod(descriptor, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
}
int CreateUnique(std::string& name)
{
    return ::mkostemp(name.data(), O_CLOEXEC);
}
long long WriteSome(int descriptor, const std::uint8_t* bytes, std::size_t count)
{
    return ::write(descriptor, bytes, std::min<std::size_t>(count, SSIZE_MAX));
}
bool SyncAndClose(int descriptor)
{
    const bool synced = ::fsync(descriptor) == 0;
    return (::close(descriptor) == 0) && synced;
}
bool ReplaceFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
// Without this the rename itself may not survive a crash.
void SyncFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

#endif

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long long n = WriteSome(descriptor, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const fs::path target = PathFromUtf8(path);
    std::string temporary = TemporaryPattern(target);
    const int descriptor = CreateUnique(temporary);
    if (descriptor < 0)
        return false; // errno says why
#if !defined(_WIN32)
    GiveUsualPermissions(descriptor, target);
#endif
    const bool written = WriteAll(descriptor, bytes);
    if (!SyncAndClose(descriptor) || !written || !ReplaceFile(temporary, path)) {
        // The caller may tell the user why.
        const int error = errno;
        std::error_code ignored;
        fs::remove(PathFromUtf8(temporary), ignored);
        errno = error;
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool WriteStoreFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    FileLock lock;
    return lock.Acquire(LockPathFor(path)) && WriteFileAtomically(path, bytes);
}

void RemoveLeftoverTemporaries(const std::string& path)
{
    const fs::path target = PathFromUtf8(path);
    const std::string pattern = Utf8FromPath(PathFromUtf8(TemporaryPattern(target)).filename());
    const std::string prefix = pattern.substr(0, pattern.size() - kUniqueChars);
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator entry(target.parent_path().empty() ? "." : target.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = Utf8FromPath(entry->path().filename());
        if (name.size() == pattern.size() && name.starts_with(prefix) && entry->is_regular_file(error))
            leftovers.push_back(entry->path());
    }
    // Without leftovers no lock file is made.
    FileLock lock;
    if (leftovers.empty() || !lock.Acquire(LockPathFor(path), std::chrono::milliseconds(0)))
        return;
    for (const fs::path& leftover : leftovers)
        fs::remove(leftover, error);
}
