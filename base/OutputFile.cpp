#include "base/OutputFile.h"

#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include "base/WidePath.h"
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

constexpr const char* kStandardOutput = "-";

// "-", and the system's names of the program's own standard output: followed as links to the file
// the shell opened, those would replace it and drop what the run wrote to it before.
bool NamesStandardOutput(const std::string& path)
{
#if defined(_WIN32)
    return path == kStandardOutput;
#else
    return path == kStandardOutput || path == "/dev/stdout" || path == "/dev/fd/1" ||
           path == "/proc/self/fd/1";
#endif
}

bool WriteStream(std::ostream& out, std::span<const std::uint8_t> bytes, std::string& reason)
{
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        reason = std::strerror(EIO);
    return static_cast<bool>(out);
}

bool Failed(std::string& reason, int error)
{
    reason = std::strerror(error);
    return false;
}

#if !defined(_WIN32)

namespace fs = std::filesystem;

// As many links as the system follows in one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// How long a FIFO is given to find a reader; opened blocking, one without a reader would hold the
// run forever.
constexpr std::chrono::seconds kReaderWait{2};
constexpr std::chrono::milliseconds kReaderPoll{10};

// Opens a device, FIFO or socket for writing without waiting on it; a FIFO that no program reads
// within kReaderWait is refused with ENXIO.
int OpenStream(const fs::path& path)
{
    const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    for (;;) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (descriptor >= 0) {
            // Written as the reader takes it, not refused when it is slow.
            const int flags = ::fcntl(descriptor, F_GETFL);
            if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
                const int error = errno;
                ::close(descriptor);
                errno = error;
                return -1;
            }
            return descriptor;
        }
        if (errno != ENXIO || std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(kReaderPoll);
    }
}

// The file a chain of links ends at, whether it exists or not; links are resolved as the system
// would, each relative to the folder of the link that names it.
bool ResolveLinks(fs::path& path, std::string& reason)
{
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return true;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return Failed(reason, error.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return Failed(reason, ELOOP);
}

bool WriteToStream(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& reason)
{
    const int descriptor = OpenStream(path);
    if (descriptor < 0 && errno == ENXIO) {
        reason = "no program reads from it";
        return false;
    }
    if (descriptor < 0)
        return Failed(reason, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + written,
                                  std::min<std::size_t>(bytes.size() - written, SSIZE_MAX));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(descriptor);
            return Failed(reason, error);
        }
        written += static_cast<std::size_t>(n);
    }
    return ::close(descriptor) == 0 || Failed(reason, errno);
}

bool WriteNamedFile(const std::string& named, std::span<const std::uint8_t> bytes, std::string& reason)
{
    fs::path path(named);
    if (!ResolveLinks(path, reason))
        return false;
    struct stat existing {
    };
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return Failed(reason, EISDIR);
        if (!S_ISREG(existing.st_mode))
            return WriteToStream(path, bytes, reason);
        if (::access(path.c_str(), W_OK) != 0)
            return Failed(reason, errno);
    }
    errno = 0;
    if (!WriteFileAtomically(path.string(), bytes))
        return Failed(reason, errno != 0 ? errno : EIO);
    return true;
}

#else

bool WriteToHandle(HANDLE handle, std::span<const std::uint8_t> bytes, std::string& reason)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        DWORD n = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, MAXDWORD));
        if (!WriteFile(handle, bytes.data() + written, wanted, &n, nullptr) || n == 0)
            return Failed(reason, ErrnoFromWindowsError(GetLastError()));
        written += n;
    }
    return true;
}

// The file an open handle reaches, links followed, as a path without the "\\?\" prefix where it
// names a drive.
std::string FinalPath(HANDLE handle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length);
    }
    constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
    if (path.starts_with(kLongPrefix) && path.size() > kLongPrefix.size() + 2 &&
        path[kLongPrefix.size() + 1] == L':')
        path.erase(0, kLongPrefix.size());
    return Utf8FromWide(path);
}

// What exists is opened for writing as it is, links followed: a device (NUL, CON) or a pipe is
// written as a stream, a link leads to the file it names, and a file that may not be written (read
// only, or held by a program that lets no one write it) is refused. A link to a file that does not
// exist yet is replaced by the file: Windows gives no link's target without opening it.
bool WriteNamedFile(const std::string& named, std::span<const std::uint8_t> bytes, std::string& reason)
{
    const std::wstring wide = WidePath(named);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Failed(reason, EISDIR);
    // Windows itself refuses to open one for writing, but not to a program that Wine runs as root.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return Failed(reason, EACCES);
    std::string target = named;
    HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return Failed(reason, ErrnoFromWindowsError(error, wide));
    } else {
        if (GetFileType(handle) != FILE_TYPE_DISK) {
            const bool written = WriteToHandle(handle, bytes, reason);
            CloseHandle(handle);
            return written;
        }
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            target = FinalPath(handle);
        const DWORD error = GetLastError();
        CloseHandle(handle);
        if (target.empty())
            return Failed(reason, ErrnoFromWindowsError(error));
    }
    errno = 0;
    if (!WriteFileAtomically(target, bytes))
        return Failed(reason, errno != 0 ? errno : EIO);
    return true;
}

#endif

} // namespace

bool WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     std::ostream& standardOutput, std::string& reason)
{
    reason.clear();
    if (NamesStandardOutput(path))
        return WriteStream(standardOutput, bytes, reason);
    return WriteNamedFile(path, bytes, reason);
}
