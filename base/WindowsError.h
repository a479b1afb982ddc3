#pragma once

#if defined(_WIN32)
#include <string>

// The error number (errno) for a Windows error code (GetLastError()), mapped as the C library maps
// the codes of its own file functions, so that strerror and the callers' checks read it alike on
// every system.
int ErrnoFromWindowsError(unsigned long error);

// The same for the failure of a function given `path` (UTF-16). A path that runs through a file as
// if it were a folder is ENOTDIR, as POSIX says, where Windows only says it was not found.
int ErrnoFromWindowsError(unsigned long error, const std::wstring& path);

// errno set from GetLastError() for a function given `path`; false, for a failure to return.
bool FailWithLastError(const std::wstring& path);
#endif
