#pragma once

#include "fields/CUField.h"

// A right-aligned integer in min..max.
class CUFieldInt : public CUField
{
  public:
    CUFieldInt(CField& owner, int start, int length, int min, int max);

    // Normalises the stretch and rewrites it right-aligned (in entry: reads what was typed so far).
    // A value outside min..max is kept, with a beep, and the stretch reads as out of range.
    bool Validate(Ui& ui) override;
    bool InRange() const override { return value_ >= min_ && value_ <= max_; }
    FieldRange Range() const override;
    bool StartsEntry(char typed) const override;
    void Clear() override;
    void Tidy() override { Write(value_); }

    // Writes any value, in range or not; one too wide for the stretch is shown, and kept, as the
    // widest number of its sign that fits.
    void Write(int value);
    int Value() const { return value_; }
    int Min() const { return min_; }
    int Max() const { return max_; }

  private:
    int min_;
    int max_;
    int value_;
};
