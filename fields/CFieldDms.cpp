/*
 * Shared degree-minute-second editing: three sub-fields are read and written as one magnitude in
 * degrees, while the base stores radians through its scale. TypeOwnKey sees keys before the
 * sub-fields: a point after the degrees opens a decimal-degree fraction that each further digit
 * extends and re-renders as minutes and seconds, a letter goes to the last sub-field, and the rest
 * goes to the base. The fraction lasts only while the display and the caret stay as
 * WriteDecimalDegrees left them.
 */
#include "fields/CFieldDms.h"
#include "base/AngleUnits.h"

#include "base/Truncate.h"
#include "fields/FieldNumbers.h"
#include "fields/FieldText.h"

#include <string>
#include <string_view>

namespace
{

constexpr int kDegreesEnd = 3;
constexpr int kMinutesStart = 5;
constexpr int kSecondsStart = 8;
constexpr int kTwoDigits = 2;
constexpr int kSecondsLength = 7;
constexpr int kSecondsDecimals = 4;
constexpr int kStepsPerSecond = 10000;
// One step is 1/10000 second, matching the four decimals of the seconds.
constexpr double kSecondsPerStep = 0.0001;
constexpr int kLastMinute = 59;
constexpr double kLastSecond = 59.9999;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
// Decimal degrees to a hundred-millionth of a degree, about a millimetre.
constexpr std::size_t kFractionDigits = 8;
constexpr int kDegreesIndex = 0;
constexpr int kMinutesIndex = 1;

bool IsLetter(char c)
{
    return IsUpperLetter(c) || (c >= 'a' && c <= 'z');
}

} // namespace

CFieldDms::CFieldDms(std::string display, std::string layout, int degreesStart, int degreesMax)
    : CField(std::move(display), std::move(layout), kRadiansPerDegree),
      degrees_(AddSubField<CUFieldInt>(degreesStart, kDegreesEnd - degreesStart + 1, 0, degreesMax)),
      minutes_(AddSubField<CUFieldInt>(kMinutesStart, kTwoDigits, 0, kLastMinute)),
      seconds_(AddSubField<CUFieldReal>(kSecondsStart, kSecondsLength, kSecondsDecimals, 0.0, kLastSecond))
{
}

void CFieldDms::WriteDegrees(double magnitude)
{
    const Sexagesimal parts = SplitSexagesimal(magnitude, kStepsPerSecond);
    degrees_.Write(TruncToInt32(parts.whole));
    minutes_.Write(parts.minutes);
    seconds_.Write(parts.secondSteps * kSecondsPerStep);
}

bool CFieldDms::InRange() const
{
    // With 90 as the largest degree value, 90 0' 0.5" is refused although each stretch is in
    // range.
    const bool beyondWhole =
        degrees_.Value() == degrees_.Max() && (minutes_.Value() != 0 || seconds_.Value() != 0);
    return CField::InRange() && !beyondWhole;
}

double CFieldDms::ReadDegrees() const
{
    return degrees_.Value() + minutes_.Value() / kMinutesPerDegree + seconds_.Value() / kSecondsPerDegree;
}

bool CFieldDms::TypeOwnKey(Ui& ui, char typed)
{
    // Any other change to the display or any caret move ends the fraction, so a later digit is
    // read normally.
    if (fraction_ && (Display() != fractionDisplay_ || Caret() != kDegreesEnd))
        fraction_.reset();
    if (fraction_ && IsDigit(typed)) {
        // Digits beyond eight are dropped, but the angle is still rewritten.
        if (fraction_->size() < kFractionDigits)
            *fraction_ += typed;
        WriteDecimalDegrees(ui);
        return true;
    }
    if (typed == '.' && !fraction_ && PointEndsDegrees()) {
        fraction_.emplace();
        WriteDecimalDegrees(ui);
        return true;
    }
    fraction_.reset();
    // Redirected only while the caret is in a sub-field before the last one.
    if (IsLetter(typed) && Current() < Count() - 1)
        return TypeHemisphere(ui, typed);
    return CField::TypeOwnKey(ui, typed);
}

bool CFieldDms::PointEndsDegrees() const
{
    if (Current() == kDegreesIndex)
        return true;
    // A point at the first position of still blank minutes also ends the degrees.
    return Current() == kMinutesIndex && Caret() == kMinutesStart &&
           Text(kMinutesStart, kMinutesStart + kTwoDigits - 1).find_first_not_of(' ') ==
               std::string_view::npos;
}

void CFieldDms::WriteDecimalDegrees(Ui& ui)
{
    // A fraction of "5" with 12 degrees typed gives 12.5, written as 12 30' 0.0000".
    const double fraction = fraction_->empty() ? 0.0 : std::stod("0." + *fraction_);
    WriteDegrees(degrees_.Value() + fraction);
    UpdateValue(ui);
    // The caret is parked on the last degree position, which the check in TypeOwnKey needs in
    // order to keep the fraction.
    SetCurrent(kDegreesIndex);
    SetCaret(kDegreesEnd);
    fractionDisplay_ = Display();
}

bool CFieldDms::TypeHemisphere(Ui& ui, char typed)
{
    // The hemisphere is the last sub-field: the letter is written there as if typed there.
    const int current = Current();
    const int caret = Caret();
    const int hemisphere = SubField(Count() - 1)->Start();
    const char before = At(hemisphere);
    SetCurrent(Count() - 1);
    SetCaret(hemisphere);
    Put(hemisphere, typed);
    const bool taken = ValidateSubField(ui);
    // On refusal the character overwritten is put back, as ValidateSubField requires.
    if (!taken)
        Put(hemisphere, before);
    // The current sub-field and the caret return to where typing was.
    SetCurrent(current);
    SetCaret(caret);
    return taken;
}
