#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Central European time as a POSIX rule (summer time from the last Sunday of March, 02:00, to the
// last Sunday of October, 03:00): the C library needs no time zone files to apply it. Windows' C
// library reads no such rule (from TZ it takes a name and an offset, nothing of daylight saving that
// it would apply as given): there only zones without daylight saving can be set for a test.
inline constexpr const char* kCentralEuropeanRule = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the process time zone for one test and restores the previous one afterwards.
class ScopedTimeZone
{
  public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        Set(zone);
    }
    ~ScopedTimeZone() { Set(previous_ ? previous_->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    // nullptr: no TZ, the system's zone.
    static void Set(const char* zone)
    {
#if defined(_WIN32)
        _putenv_s("TZ", zone != nullptr ? zone : "");
        _tzset();
#else
        if (zone != nullptr)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
#endif
    }

    std::optional<std::string> previous_;
};
