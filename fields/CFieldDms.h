#pragma once

#include "fields/CField.h"
#include "fields/CUFieldInt.h"
#include "fields/CUFieldReal.h"

#include <string>

// The degree-minute-second kinds: degrees from `degreesStart` to position 3, minutes on 5..6 and
// seconds with four decimals on 8..14, shown in degrees and stored in radians.
class CFieldDms : public CField
{
  public:
    // The largest number of degrees takes no minutes or seconds.
    bool InRange() const override;

  protected:
    CFieldDms(std::string display, std::string layout, int degreesStart, int degreesMax);

    // Writes an angle's magnitude in degrees, rounded to 1/10000 second.
    void WriteDegrees(double magnitude);
    // The angle's magnitude in degrees, as typed.
    double ReadDegrees() const;

  private:
    CUFieldInt& degrees_;
    CUFieldInt& minutes_;
    CUFieldReal& seconds_;
};
