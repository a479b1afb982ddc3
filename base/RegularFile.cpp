/*
 * Reads a path only when it names a regular file, taking its length once when it is opened. The
 * platform functions give both systems one descriptor interface. RegularFile keeps the descriptor,
 * position, length and a sticky read failure with its errno, and ReadRegularFile builds a bounded
 * whole-file read from them. A failed read stops all later reads until the next Open, which resets
 * every field.
 */
#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include "base/WidePath.h"
#include "base/WindowsError.h"

#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace
{

#if defined(_WIN32)
using FileStat = struct _stat64;
// Shared with every other opener, removing and renaming included, as on the other systems (Windows
// still replaces no file that is open: a writer's replace waits until the reader has closed it). A
// folder cannot be opened as a file: it is told as a folder, as elsewhere.
int OpenForReading(const std::string& path)
{
    const std::wstring wide = WidePath(path);
    HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Asked only after the open's error is saved, since this call may change the last error; a
        // folder, which cannot be opened this way, is then reported as EISDIR.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        errno = folder ? EISDIR : ErrnoFromWindowsError(error, wide);
        return -1;
    }
    // On success the descriptor owns the handle and _close closes it; on failure the handle is
    // closed here.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        CloseHandle(handle);
    return descriptor;
}
int StatOf(int descriptor, FileStat* status)
{
    return _fstat64(descriptor, status);
}
bool IsRegular(const FileStat& status)
{
    return (status.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsFolder(const FileStat& status)
{
    return (status.st_mode & _S_IFMT) == _S_IFDIR;
}
long long ReadSome(int descriptor, void* into, std::size_t count)
{
    // _read takes an unsigned count and returns an int, so one call reads at most INT_MAX bytes;
    // Read's loop asks for the rest.
    return _read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
void CloseDescriptor(int descriptor)
{
    _close(descriptor);
}
#else
using FileStat = struct stat;
// Without O_NONBLOCK a FIFO with no writer blocks the open itself.
int OpenForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}
int StatOf(int descriptor, FileStat* status)
{
    return ::fstat(descriptor, status);
}
bool IsRegular(const FileStat& status)
{
    return S_ISREG(status.st_mode);
}
bool IsFolder(const FileStat& status)
{
    return S_ISDIR(status.st_mode);
}
long long ReadSome(int descriptor, void* into, std::size_t count)
{
    // Capped at SSIZE_MAX, above which read's result is implementation-defined; Read's loop asks
    // for the rest.
    return ::read(descriptor, into, std::min<std::size_t>(count, SSIZE_MAX));
}
void CloseDescriptor(int descriptor)
{
    ::close(descriptor);
}
#endif

} // namespace

RegularFile::~RegularFile()
{
    Close();
}

bool RegularFile::Open(const std::string& path)
{
    Close();
    // Every field is reset first, so a failed Open leaves the object closed, with only error_
    // describing this call.
    error_ = 0;
    failed_ = false;
    length_ = 0;
    position_ = 0;
    errno = 0;
    const int descriptor = OpenForReading(path);
    if (descriptor < 0) {
        error_ = errno;
        return false;
    }
    FileStat status{};
    if (StatOf(descriptor, &status) != 0 || !IsRegular(status) || status.st_size < 0) {
        // A FIFO or device can open but gets kNotRegularFile here. If fstat itself failed, the
        // zeroed status also gives kNotRegularFile, not fstat's errno.
        error_ = IsFolder(status) ? EISDIR : kNotRegularFile;
        CloseDescriptor(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    length_ = static_cast<std::uint64_t>(status.st_size);
    return true;
}

void RegularFile::Close()
{
    if (descriptor_ >= 0)
        CloseDescriptor(descriptor_);
    descriptor_ = -1;
}

std::size_t RegularFile::Read(void* into, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(into);
    std::size_t got = 0;
    while (IsOpen() && !failed_ && got < count && position_ < length_) {
        // Never reads past the recorded length: with length 10, position 8 and count 5, it asks
        // for 2.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - got, length_ - position_));
        const long long n = ReadSome(descriptor_, bytes + got, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed_ = true;
            error_ = errno;
            break;
        }
        if (n == 0) // the file shrank since it was opened
            break;
        got += static_cast<std::size_t>(n);
        position_ += static_cast<std::uint64_t>(n);
    }
    return got;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                                         int* error)
{
    RegularFile file;
    const auto fail = [&](int number) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr)
            *error = number;
        return std::nullopt;
    };
    if (!file.Open(path))
        return fail(file.Error());
    // Checked before allocating, so an oversized file costs no memory; maxBytes 0 admits only
    // empty files.
    if (file.Length() > maxBytes)
        return fail(EFBIG);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Length()));
    // A file that shrank since Open yields fewer bytes, not a failure.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    if (file.Failed())
        return fail(file.Error());
    if (error != nullptr)
        *error = 0;
    return bytes;
}
