#pragma once

// The machine's wall clock as a local calendar reading.
struct LocalDateTime {
    int year = 1980;
    int month = 1;
    int day = 6;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock
{
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock : public Clock
{
  public:
    LocalDateTime Now() const override;
};
