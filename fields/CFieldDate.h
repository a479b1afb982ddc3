#pragma once

#include "fields/CField.h"
#include "fields/CUFieldInt.h"
#include "fields/CUFieldMonth.h"

// A date as whole days since 6 January 1980, shown as "jan  6, 1980". Typing keeps the day within
// its month (with a beep).
class CFieldDate : public CField
{
  public:
    // The dates the day-number conversion gets right: 1900-03-01 to 2080-02-29. Other values are
    // stored as given but shown as the nearest of these.
    static constexpr int kFirstShownDay = -29165;
    static constexpr int kLastShownDay = 36579;

    CFieldDate();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;
    // A day beyond the month's last is refused, as any value out of range.
    bool InRange() const override;

  private:
    CUFieldMonth& month_;
    CUFieldInt& day_;
    CUFieldInt& year_;
};
