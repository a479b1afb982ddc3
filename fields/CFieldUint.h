#pragma once

#include "fields/CField.h"
#include "fields/CUFieldInt.h"

// A whole count in min..max, right-aligned behind one blank in as many positions as max has digits.
class CFieldUint : public CField
{
  public:
    static constexpr int kDefaultMin = 0;
    static constexpr int kDefaultMax = 99;

    explicit CFieldUint(int min = kDefaultMin, int max = kDefaultMax);

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;

  private:
    CUFieldInt& count_;
};
