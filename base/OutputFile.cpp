#include "base/OutputFile.h"

#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

namespace fs = std::filesystem;

constexpr const char* kStandardOutput = "-";
// As many links as the system follows in one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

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
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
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

bool WriteNamedFile(const std::string& named, std::span<const std::uint8_t> bytes, std::string& reason)
{
    errno = 0;
    if (!WriteFileAtomically(named, bytes))
        return Failed(reason, errno != 0 ? errno : EIO);
    return true;
}

#endif

} // namespace

bool WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     std::ostream& standardOutput, std::string& reason)
{
    reason.clear();
    if (path == kStandardOutput)
        return WriteStream(standardOutput, bytes, reason);
    return WriteNamedFile(path, bytes, reason);
}
