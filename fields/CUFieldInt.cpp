#include "fields/CUFieldInt.h"

#include "engine/Ui.h"
#include "fields/FieldText.h"

#include <string>

CUFieldInt::CUFieldInt(CField& owner, int start, int length, int min, int max)
    : CUField(owner, start, length), min_(min), max_(max),
      value_(static_cast<int>(ReadDecimalText(Text(Start(), End()))))
{
}

bool CUFieldInt::Validate(Ui& ui)
{
    bool negativeZero = false;
    if (!NormaliseInteger(Start(), End(), negativeZero))
        return false;
    // The stretch holds at most 11 characters, so the reading is exact and the clamp makes it an int.
    const double typed = ReadDecimalText(Text(Start(), End()));
    int value = 0;
    if (typed < min_) {
        value = min_;
        ui.Beep();
    } else if (typed > max_) {
        value = max_;
        ui.Beep();
    } else {
        value = static_cast<int>(typed);
    }
    Write(value);
    return true;
}

void CUFieldInt::Write(int value)
{
    std::string text = IntegerText(value);
    if (static_cast<int>(text.size()) > Length()) {
        text = WidestNumberText(value < 0, Length(), 0);
        value = static_cast<int>(ReadDecimalText(text));
    }
    WriteRightAligned(text);
    value_ = value;
}
