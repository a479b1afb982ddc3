#pragma once

#include "fields/CField.h"
#include "fields/CUFieldInt.h"

// A duration or time of day in seconds, shown as hours, minutes and whole seconds up to 24h 0m 0s.
// A negative value is shown by its magnitude.
class CFieldTime : public CField
{
  public:
    CFieldTime();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;
    // 24h takes no minutes or seconds.
    bool InRange() const override;

  private:
    CUFieldInt& hours_;
    CUFieldInt& minutes_;
    CUFieldInt& seconds_;
};
