#pragma once

#include <string>

// The locale's texts for dates and times of day. The program uses the system's locale; tests use
// the fixed English one.
class LocaleTexts
{
  public:
    virtual ~LocaleTexts() = default;
    virtual std::string ShortDate(int year, int month, int day) const = 0;     // "%x"
    virtual std::string LongDate(int year, int month, int day) const = 0;      // "%#x"
    virtual std::string TimeOfDay(int hour, int minute, int second) const = 0; // "%X"
    virtual std::string MonthName(int month) const = 0;                        // "%B", month 1..12
};

// A fixed English locale: 12/31/2026, Thursday, December 31, 2026, 14:05:09.
class EnglishLocaleTexts : public LocaleTexts
{
  public:
    std::string ShortDate(int year, int month, int day) const override;
    std::string LongDate(int year, int month, int day) const override;
    std::string TimeOfDay(int hour, int minute, int second) const override;
    std::string MonthName(int month) const override;
};
