#pragma once

#include "document/LocaleTexts.h"

// Dates and times of day in the default locale, which the language of the texts sets.
class QtLocaleTexts : public LocaleTexts
{
  public:
    std::string ShortDate(int year, int month, int day) const override;
    std::string LongDate(int year, int month, int day) const override;
    std::string TimeOfDay(int hour, int minute, int second) const override;
    std::string MonthName(int month) const override;
};
