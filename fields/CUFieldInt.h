#pragma once

#include "fields/CUField.h"

// A right-aligned integer in min..max.
class CUFieldInt : public CUField
{
  public:
    CUFieldInt(CField& owner, int start, int length, int min, int max);

    // Normalises the stretch, clamps it to min..max (beeping) and rewrites it.
    bool Validate(Ui& ui) override;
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
