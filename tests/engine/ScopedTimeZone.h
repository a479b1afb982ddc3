#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Central European time as a POSIX rule (summer time from the last Sunday of March, 02:00, to the
// last Sunday of October, 03:00): the C library needs no time zone files to apply it.
inline constexpr const char* kCentralEuropeanRule = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the process time zone for one test and restores the previous one afterwards.
class ScopedTimeZone
{
  public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};
