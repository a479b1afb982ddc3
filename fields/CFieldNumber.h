#pragma once

#include "fields/CField.h"
#include "fields/CUFieldReal.h"

#include <string>

// Where a single-number kind shows its number: positions start..start+length-1, the decimals, and
// the range typing is clamped to.
struct NumberStretch {
    int start = 0;
    int length = 0;
    int decimals = 0;
    double min = 0;
    double max = 0;
};

// The kinds that show one fixed-point number: value = number * scale.
class CFieldNumber : public CField
{
  public:
    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;

  protected:
    CFieldNumber(std::string display, std::string layout, const NumberStretch& stretch);

    CUFieldReal& Number() const { return number_; }

  private:
    CUFieldReal& number_;
};
