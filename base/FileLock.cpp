#include "base/FileLock.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#if defined(_WIN32)
#include "base/WidePath.h"
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

FileLock::~FileLock()
{
    Release();
}

std::string LockPathFor(const std::string& path)
{
    return path + ".lock";
}

namespace
{

// The lock file's first byte is a turnstile, its second the lock itself. A writer holds the
// turnstile while it waits for the lock, so that a writer arriving later queues behind it instead of
// taking the lock the moment it is released: without it a busy writer starves the others.

#if defined(_WIN32)

// Byte-range locks of the handle (LockFileEx), which another handle, in this process or another,
// cannot take while this one holds them. Windows waits for one without a time limit (or with
// overlapped I/O, which Wine does not have): the wait runs on a thread of its own, as below.
using LockHandle = HANDLE;
const LockHandle kNoLock = INVALID_HANDLE_VALUE;
constexpr DWORD kTurnstileByte = 0;
constexpr DWORD kLockByte = 1;

LockHandle OpenLockFile(const std::string& lockPath)
{
    const std::wstring wide = WidePath(lockPath);
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        FailWithLastError(wide);
    return handle;
}

bool LockByte(LockHandle handle, DWORD byte, bool wait)
{
    OVERLAPPED range{};
    range.Offset = byte;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(handle, flags, 0, 1, 0, &range) != 0;
}

void UnlockByte(LockHandle handle, DWORD byte)
{
    OVERLAPPED range{};
    range.Offset = byte;
    UnlockFileEx(handle, 0, 1, 0, &range);
}

// Closing the handle frees its locks too, but only "eventually", Windows' documentation says: they
// are freed first (a byte this handle does not hold stays as it is).
void CloseLockFile(LockHandle handle)
{
    UnlockByte(handle, kLockByte);
    UnlockByte(handle, kTurnstileByte);
    CloseHandle(handle);
}

#else

using LockHandle = int;
constexpr LockHandle kNoLock = -1;

LockHandle OpenLockFile(const std::string& lockPath)
{
    return ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
}

void CloseLockFile(LockHandle descriptor)
{
    ::close(descriptor);
}

// Where the system has no locks of open files (OFD), the whole file is locked as one.
#if defined(F_OFD_SETLKW)
#define ZELT_BYTE_LOCKS 1
constexpr off_t kTurnstileByte = 0;
constexpr off_t kLockByte = 1;

bool LockByte(LockHandle descriptor, off_t byte, bool wait)
{
    struct flock range {
    };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    int result = 0;
    do
        result = ::fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

void UnlockByte(LockHandle descriptor, off_t byte)
{
    struct flock range {
    };
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    ::fcntl(descriptor, F_OFD_SETLK, &range);
}
#else
bool TryLock(LockHandle descriptor, bool& queued)
{
    queued = false;
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

bool WaitForLock(LockHandle descriptor, bool)
{
    int result = 0;
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}
#endif

#endif

#if defined(_WIN32) || defined(ZELT_BYTE_LOCKS)
// Takes the lock when it is free. Otherwise `queued` tells whether the turnstile was free: it is
// then kept, so that the wait that follows is next in line from this moment, not from the moment
// its thread has started.
bool TryLock(LockHandle handle, bool& queued)
{
    queued = LockByte(handle, kTurnstileByte, false);
    if (!queued || !LockByte(handle, kLockByte, false))
        return false;
    UnlockByte(handle, kTurnstileByte);
    queued = false;
    return true;
}

bool WaitForLock(LockHandle handle, bool queued)
{
    if (!queued && !LockByte(handle, kTurnstileByte, true))
        return false;
    const bool locked = LockByte(handle, kLockByte, true);
    UnlockByte(handle, kTurnstileByte);
    return locked;
}
#endif

// A wait in the kernel, which no timeout interrupts: it runs on a thread of its own, and a writer
// that stops waiting leaves the lock file to it, to be closed (and the lock with it) once taken.
class LockWaiter
{
  public:
    LockWaiter(LockHandle handle, bool queued) : handle_(handle), queued_(queued) {}

    void Wait()
    {
        const bool locked = WaitForLock(handle_, queued_);
        const std::lock_guard guard(mutex_);
        if (abandoned_) {
            CloseLockFile(handle_);
            return;
        }
        outcome_ = locked;
        done_.notify_one();
    }

    // True when the lock was taken within `wait`; the lock file is then the caller's.
    bool TakeWithin(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(mutex_);
        if (done_.wait_for(guard, wait, [this] { return outcome_.has_value(); }) && *outcome_)
            return true;
        if (!outcome_)
            abandoned_ = true;
        else
            CloseLockFile(handle_);
        return false;
    }

  private:
    LockHandle handle_;
    bool queued_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<bool> outcome_;
    bool abandoned_ = false;
};

// The lock file with the lock taken within `wait`; kNoLock, with errno saying why, when it could
// not be had.
LockHandle Lock(const std::string& lockPath, std::chrono::milliseconds wait)
{
    const LockHandle handle = OpenLockFile(lockPath);
    if (handle == kNoLock)
        return kNoLock;
    bool queued = false;
    if (TryLock(handle, queued))
        return handle;
    // A writer that will not wait leaves no waiter behind to hold the turnstile after it.
    if (wait.count() > 0) {
        auto waiter = std::make_shared<LockWaiter>(handle, queued);
        std::thread([waiter] { waiter->Wait(); }).detach();
        if (waiter->TakeWithin(wait))
            return handle;
    } else {
        CloseLockFile(handle);
    }
    errno = EWOULDBLOCK; // the words for "someone else holds it"
    return kNoLock;
}

} // namespace

#if defined(_WIN32)

bool FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait)
{
    Release();
    const LockHandle handle = Lock(lockPath, wait);
    if (handle == kNoLock)
        return false;
    handle_ = handle;
    return true;
}

void FileLock::Release()
{
    if (handle_ != nullptr)
        CloseLockFile(static_cast<LockHandle>(handle_));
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
    descriptor_ = Lock(lockPath, wait);
    return descriptor_ != kNoLock;
}

void FileLock::Release()
{
    if (descriptor_ != kNoLock)
        CloseLockFile(descriptor_);
    descriptor_ = kNoLock;
}

bool FileLock::Held() const
{
    return descriptor_ != kNoLock;
}

#endif
