#pragma once

#include "fields/CUField.h"

#include <string_view>

// Three lower-case letters naming a month; typing a first or second letter completes the name.
class CUFieldMonth : public CUField
{
  public:
    static constexpr int kLength = 3;

    CUFieldMonth(CField& owner, int start);

    bool Validate(Ui& ui) override;
    // Writes the name of `month` (1..12; other numbers are taken to the nearest month).
    void Write(int month);
    int Month() const { return month_; }

  private:
    int month_;
};
