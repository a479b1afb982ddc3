/*
 * Maps Windows error codes to errno values. An explicit switch handles the codes it names, a range
 * of sharing and lock codes becomes EACCES, and anything else becomes EIO. The overload that takes
 * the failing path turns a not-found result into ENOTDIR when the nearest existing ancestor is a
 * file. FailWithLastError joins the two for callers that return false on failure.
 */
#include "base/WindowsError.h"

#if defined(_WIN32)

#include <cerrno>
#include <filesystem>

#include <windows.h>

int ErrnoFromWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_NO_MORE_FILES:
        return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NOT_ENOUGH_QUOTA:
        return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_LOCK_FAILED:
    case ERROR_NOT_LOCKED:
    case ERROR_DRIVE_LOCKED:
        return EACCES;
    default:
        // The C library maps the whole range from "write protected" to "sharing buffer exceeded",
        // sharing and lock violations among them, to EACCES.
        if (error >= ERROR_WRITE_PROTECT && error <= ERROR_SHARING_BUFFER_EXCEEDED)
            return EACCES;
        return EIO;
    }
}

int ErrnoFromWindowsError(unsigned long error, const std::wstring& path)
{
    // Only the two not-found codes are refined; every other code goes straight to the plain
    // mapping.
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
        // The nearest folder above that exists tells: a file there is a file in the way.
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // Walks upward one component at a time. For C:\a.txt\b\c, with C:\a.txt a file, the walk
        // checks C:\a.txt\b, which is missing, then C:\a.txt, which exists and is not a directory,
        // and gives ENOTDIR.
        while (!folder.empty()) {
            const DWORD attributes = GetFileAttributesW(folder.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES)
                return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ENOENT : ENOTDIR;
            const std::filesystem::path above = folder.parent_path();
            if (above == folder)
                break;
            folder = above;
        }
    }
    return ErrnoFromWindowsError(error);
}

bool FailWithLastError(const std::wstring& path)
{
    // GetLastError is read before the folder walk, whose GetFileAttributesW calls would replace
    // the thread's last error.
    errno = ErrnoFromWindowsError(GetLastError(), path);
    return false;
}

#endif
