#include "fields/CUFieldReal.h"

#include "engine/Ui.h"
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
    point_ = decimals > 0 ? End() - decimals : End() + 1;
    min_ = min;
    max_ = max;
    assert(point_ > Start()); // at least one position before the point
}

bool CUFieldReal::Validate(Ui& ui)
{
    bool negativeZero = false;
    if (!NormaliseInteger(Start(), point_ - 1, negativeZero))
        return false;
    bool fractionIsZero = true;
    for (int k = point_ + 1; k <= End(); ++k) {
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
    const double typed = ReadDecimalText(Text(Start(), End()));
    double value = typed;
    if (typed < min_) {
        value = min_;
        ui.Beep();
    } else if (typed > max_) {
        value = max_;
        ui.Beep();
    }
    Write(value);
    return true;
}

bool CUFieldReal::CaretLeft()
{
    if (!CUField::CaretLeft())
        return false;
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
    if (static_cast<int>(text.size()) > Length()) {
        text = WidestNumberText(value < 0, Length(), decimals_);
        value = ReadDecimalText(text);
    }
    WriteRightAligned(text);
    value_ = value;
}
