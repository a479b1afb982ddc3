#pragma once

#include "fields/CField.h"
#include "fields/CUFieldInt.h"
#include "fields/CUFieldReal.h"

#include <optional>
#include <string>

// The degree-minute-second kinds: degrees from `degreesStart` to position 3, minutes on 5..6 and
// seconds with four decimals on 8..14, shown in degrees and stored in radians.
class CFieldDms : public CField
{
  public:
    // The largest number of degrees takes no minutes or seconds.
    bool InRange() const override;
    // A point typed after the degrees makes them decimal degrees: the digits that follow are their
    // fraction, shown at once as minutes and seconds. A letter typed in a number goes to the
    // hemisphere.
    bool TypeOwnKey(Ui& ui, char typed) override;

  protected:
    CFieldDms(std::string display, std::string layout, int degreesStart, int degreesMax);

    // Writes an angle's magnitude in degrees, rounded to 1/10000 second.
    void WriteDegrees(double magnitude);
    // The angle's magnitude in degrees, as typed.
    double ReadDegrees() const;

  private:
    // Whether a point typed now follows the degrees: in them, or at the start of minutes not typed yet.
    bool PointEndsDegrees() const;
    void WriteDecimalDegrees(Ui& ui);
    bool TypeHemisphere(Ui& ui, char typed);

    CUFieldInt& degrees_;
    CUFieldInt& minutes_;
    CUFieldReal& seconds_;
    // The fraction of decimal degrees typed so far; it holds while the display and the caret stay
    // as its last digit left them.
    std::optional<std::string> fraction_;
    std::string fractionDisplay_;
};
