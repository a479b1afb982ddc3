#include "base/FileLock.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace
{

constexpr std::chrono::milliseconds kRetryInterval{20};

} // namespace

FileLock::~FileLock()
{
    Release();
}

std::string LockPathFor(const std::string& path)
{
    return path + ".lock";
}

#if defined(_WIN32)

bool FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait)
{
    Release();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Opening without sharing is the lock: a second opener fails until the first one closes.
        HANDLE handle = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = handle;
            return true;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

void FileLock::Release()
{
    if (handle_ != nullptr)
        CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool FileLock::Held() const
{
    return handle_ != nullptr;
}

#else

bool FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait)
{
    Release();
    const int descriptor =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (descriptor < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetryInterval);
    }
    ::close(descriptor);
    return false;
}

void FileLock::Release()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

bool FileLock::Held() const
{
    return descriptor_ >= 0;
}

#endif
