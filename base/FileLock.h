#pragma once

#include <chrono>
#include <string>

// An exclusive lock on a lock file, held by one writer at a time across processes, released when
// the object goes.
class FileLock
{
  public:
    // How long a writer waits for another one before it gives up.
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Creates the lock file when missing and waits at most `wait` for the lock; false when it
    // could not be had.
    bool Acquire(const std::string& lockPath, std::chrono::milliseconds wait = kDefaultWait);
    void Release();
    bool Held() const;

  private:
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

// The lock file that guards the writes of a stored file: `<path>.lock`.
std::string LockPathFor(const std::string& path);
