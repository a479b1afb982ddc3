#pragma once

#include "fields/CUField.h"

#include <string>

// A fixed-point number in min..max with its decimal point at a fixed position. The caret never
// rests on the point.
class CUFieldReal : public CUField
{
  public:
    CUFieldReal(CField& owner, int start, int length, int decimals, double min, double max);

    // Normalises the digits on both sides of the point and rewrites them (in entry: reads what was
    // typed so far). A value outside min..max is kept, with a beep, and reads as out of range.
    bool Validate(Ui& ui) override;
    bool CaretLeft() override;
    bool CaretRight() override;
    bool HasCaret() const override;
    bool InRange() const override { return value_ >= min_ && value_ <= max_; }
    FieldRange Range() const override;
    bool StartsEntry(char typed) const override;
    void Clear() override;
    void Tidy() override { Write(value_); }
    bool SkipToFraction() override;
    bool TypeBeyondPrecision(char digit) override;

    // Writes any value, in range or not; NaN is written as 0, and a value too wide for the stretch
    // is shown, and kept, as the widest number of its sign that fits.
    void Write(double value);
    // A new layout for the same stretch: 0 decimals leaves no point (an integer stretch).
    void SetFormat(int decimals, double min, double max);

    double Value() const { return value_; }
    int Decimals() const { return decimals_; }
    int Point() const { return point_; }
    double Min() const { return min_; }
    double Max() const { return max_; }

  private:
    bool NormaliseTyped(bool& negativeZero);
    bool ReadTyped(std::string& text);

    int decimals_ = 0;
    int point_ = 0;
    double min_ = 0;
    double max_ = 0;
    double value_;
    bool rounded_ = false; // a digit beyond the last decimal was typed in this entry
};
