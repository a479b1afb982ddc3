/*
 * Keeps a fixed-point stretch, with its point at point_, in step with value_. Validate either
 * reads the partial entry (ReadTyped) or normalises both sides of the point (NormaliseTyped) and
 * rewrites them through Write. Caret moves hop over the point. TypeBeyondPrecision rounds once per
 * entry, and Clear resets rounded_ when a new entry starts.
 */
#include "fields/CUFieldReal.h"

#include "fields/CField.h"
#include "fields/FieldText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// A number that shows as zero is shown without a minus ("-0.000" reads as 0.000).
std::string UnsignedZero(std::string text)
{
    // The search starts after the minus: "-0.000" loses it, while "-0.001" keeps it.
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

CUFieldReal::CUFieldReal(CField& owner, int start, int length, int decimals, double min, double max)
    : CUField(owner, start, length), value_(ReadDecimalText(Text(Start(), End())))
{
    SetFormat(decimals, min, max);
}

void CUFieldReal::SetFormat(int decimals, double min, double max)
{
    decimals_ = decimals;
    // For example, a 14-wide stretch from position 1 ends at 14; with 3 decimals the point is at
    // 11 and the decimals at 12..14. With 0 decimals point_ lies past the end, so the integer part
    // covers the whole stretch.
    point_ = decimals > 0 ? End() - decimals : End() + 1;
    min_ = min;
    max_ = max;
    assert(point_ > Start()); // at least one position before the point
}

bool CUFieldReal::Validate(Ui& /*ui*/)
{
    std::string typed;
    // In entry only value_ changes; the typed cells stay visible until Tidy rewrites them.
    if (Owner().Entering()) {
        if (!ReadTyped(typed))
            return false;
        value_ = ReadDecimalText(typed);
    } else {
        bool negativeZero = false;
        if (!NormaliseTyped(negativeZero))
            return false;
        Write(ReadDecimalText(Text(Start(), End())));
    }
    return true;
}

bool CUFieldReal::NormaliseTyped(bool& negativeZero)
{
    // The integer part is positions Start..point_-1; the point cell itself is never checked here.
    if (!NormaliseInteger(Start(), point_ - 1, negativeZero))
        return false;
    bool fractionIsZero = true;
    for (int k = point_ + 1; k <= End(); ++k) {
        // Blank decimals count as zeros.
        if (At(k) == ' ')
            Put(k, '0');
        if (!IsDigit(At(k))) {
            Owner().SetCaret(k);
            return false;
        }
        fractionIsZero = fractionIsZero && At(k) == '0';
    }
    // "-0.25" lost its minus with the zero in front of the point; give it back.
    if (negativeZero && !fractionIsZero)
        Put(point_ - 2, '-');
    return true;
}

bool CUFieldReal::ReadTyped(std::string& text)
{
    std::string whole;
    if (!ReadTypedInteger(Start(), point_ - 1, whole))
        return false;
    std::string fraction;
    for (int k = point_ + 1; k <= End(); ++k) {
        const char c = At(k);
        if (c == ' ')
            continue;
        if (!IsDigit(c)) {
            Owner().SetCaret(k);
            return false;
        }
        fraction += c;
    }
    // For example, whole "-1" with fraction "2" gives "-1.2", and an empty whole with fraction "5"
    // gives ".5", which reads as 0.5.
    text = whole + (fraction.empty() ? "" : "." + fraction);
    return true;
}

FieldRange CUFieldReal::Range() const
{
    return {UnsignedZero(FixedText(min_, decimals_)) + Unit(),
            UnsignedZero(FixedText(max_, decimals_)) + Unit()};
}

bool CUFieldReal::StartsEntry(char typed) const
{
    // A point only starts an entry when the stretch has decimals.
    return IsDigit(typed) || typed == '-' || typed == '+' || (typed == '.' && decimals_ > 0);
}

void CUFieldReal::Clear()
{
    for (int k = Start(); k <= End(); ++k)
        Put(k, k == point_ ? '.' : ' ');
    value_ = 0;
    rounded_ = false;
}

bool CUFieldReal::TypeBeyondPrecision(char digit)
{
    constexpr char kRoundsUp = '5';
    // This only applies in entry, with the caret on the last cell already holding a digit, that
    // is, when every decimal place is filled.
    const bool full = decimals_ > 0 && Owner().Entering() && Owner().Caret() == End() && IsDigit(At(End()));
    if (!full)
        return false;
    // For example, with 2 decimals, 1.23 followed by '7' gives 1.24, and -1.23 gives -1.24;
    // signbit also sends -0 downward.
    if (!rounded_ && digit >= kRoundsUp) {
        // Half away from zero, on the value as typed.
        const double unit = std::pow(10.0, -decimals_);
        Write(std::signbit(value_) ? value_ - unit : value_ + unit);
    }
    // This is set even for digits below 5, so later extra digits never round.
    rounded_ = true;
    return true;
}

bool CUFieldReal::SkipToFraction()
{
    // Right behind the point the caret is where the point leads: nothing to do, nothing refused.
    if (decimals_ == 0 || Owner().Caret() > point_ + 1)
        return false;
    Owner().SetCaret(point_ + 1);
    return true;
}

bool CUFieldReal::CaretLeft()
{
    if (!CUField::CaretLeft())
        return false;
    // Landing on the point moves one further, onto the last integer digit.
    if (Owner().Caret() == point_)
        Owner().SetCaret(point_ - 1);
    return true;
}

bool CUFieldReal::CaretRight()
{
    if (!CUField::CaretRight())
        return false;
    if (Owner().Caret() == point_)
        Owner().SetCaret(point_ + 1);
    return true;
}

bool CUFieldReal::HasCaret() const
{
    return CUField::HasCaret() && Owner().Caret() != point_;
}

void CUFieldReal::Write(double value)
{
    if (std::isnan(value))
        value = 0;
    const double largest = std::numeric_limits<double>::max();
    value = std::clamp(value, -largest, largest);
    std::string text = UnsignedZero(FixedText(value, decimals_));
    // For example, 12345.6 with 2 decimals in a 6-wide stretch gives "12345.60", 8 characters, so
    // it is replaced by "999.99", and value_ becomes 999.99.
    if (static_cast<int>(text.size()) > Length()) {
        text = WidestNumberText(value < 0, Length(), decimals_);
        value = ReadDecimalText(text);
    }
    WriteRightAligned(text);
    value_ = value;
}
