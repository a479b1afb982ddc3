#include "base/FileLock.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
namespace
{

constexpr std::chrono::milliseconds kRetryInterval{20};

} // namespace
#endif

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

namespace
{

// The lock file's first byte is a turnstile, its second the lock itself. A writer holds the
// turnstile while it waits for the lock, so that a writer arriving later queues behind it instead of
// taking the lock the moment it is released: without it a busy writer starves the others. Where the
// system has no locks of open files (OFD), the whole file is locked as one.
#if defined(F_OFD_SETLKW)
constexpr off_t kTurnstileByte = 0;
constexpr off_t kLockByte = 1;

bool LockByte(int descriptor, off_t byte, short type, bool wait)
{
    struct flock range {
    };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    int result = 0;
    do
        result = ::fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool TryLock(int descriptor)
{
    if (!LockByte(descriptor, kTurnstileByte, F_WRLCK, false))
        return false;
    const bool locked = LockByte(descriptor, kLockByte, F_WRLCK, false);
    LockByte(descriptor, kTurnstileByte, F_UNLCK, false);
    return locked;
}

bool WaitForLock(int descriptor)
{
    if (!LockByte(descriptor, kTurnstileByte, F_WRLCK, true))
        return false;
    const bool locked = LockByte(descriptor, kLockByte, F_WRLCK, true);
    LockByte(descriptor, kTurnstileByte, F_UNLCK, false);
    return locked;
}
#else
bool TryLock(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

bool WaitForLock(int descriptor)
{
    int result = 0;
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}
#endif

// A wait in the kernel, which no timeout interrupts: it runs on a thread of its own, and a writer
// that stops waiting leaves the descriptor to it, to be closed (and the lock with it) once taken.
class LockWaiter
{
  public:
    explicit LockWaiter(int descriptor) : descriptor_(descriptor) {}

    void Wait()
    {
        const bool locked = WaitForLock(descriptor_);
        const std::lock_guard guard(mutex_);
        if (abandoned_) {
            ::close(descriptor_);
            return;
        }
        outcome_ = locked;
        done_.notify_one();
    }

    // True when the lock was taken within `wait`; the descriptor is then the caller's.
    bool TakeWithin(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(mutex_);
        if (done_.wait_for(guard, wait, [this] { return outcome_.has_value(); }) && *outcome_)
            return true;
        if (!outcome_)
            abandoned_ = true;
        else
            ::close(descriptor_);
        return false;
    }

  private:
    int descriptor_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<bool> outcome_;
    bool abandoned_ = false;
};

} // namespace

bool FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait)
{
    Release();
    const int descriptor =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (descriptor < 0)
        return false;
    if (TryLock(descriptor)) {
        descriptor_ = descriptor;
        return true;
    }
    // A waiter left behind would hold the lock for a moment once it is free, and fail the next try.
    if (wait <= std::chrono::milliseconds(0)) {
        ::close(descriptor);
        errno = EWOULDBLOCK;
        return false;
    }
    auto waiter = std::make_shared<LockWaiter>(descriptor);
    std::thread([waiter] { waiter->Wait(); }).detach();
    if (waiter->TakeWithin(wait)) {
        descriptor_ = descriptor;
        return true;
    }
    errno = EWOULDBLOCK; // the words for "someone else holds it"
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
