/*
 * Keeps an integer stretch and value_ in step. The constructor reads the initial text. Validate
 * either reads a partial entry or normalises the stretch and rewrites it. Write renders any value
 * right-aligned, falling back to the widest fitting number.
 */
#include "fields/CUFieldInt.h"

#include "fields/CField.h"
#include "fields/FieldText.h"

#include <algorithm>
#include <limits>
#include <string>

CUFieldInt::CUFieldInt(CField& owner, int start, int length, int min, int max)
    : CUField(owner, start, length), min_(min), max_(max),
      value_(static_cast<int>(ReadDecimalText(Text(Start(), End()))))
{
}

bool CUFieldInt::Validate(Ui& /*ui*/)
{
    const bool entering = Owner().Entering();
    std::string typed;
    bool negativeZero = false;
    // In entry the cells are read as typed so far; outside entry they are first made a well-formed
    // integer, refusing with the caret on the bad cell.
    if (entering ? !ReadTypedInteger(Start(), End(), typed) : !NormaliseInteger(Start(), End(), negativeZero))
        return false;
    const double read = ReadDecimalText(entering ? std::string_view(typed) : Text(Start(), End()));
    // The stretch holds at most 11 characters: the reading is exact, and only the int limits bound it.
    const double limit = std::numeric_limits<int>::max();
    value_ = static_cast<int>(std::clamp(read, -limit, limit));
    // During entry the stretch stays exactly as typed; Tidy writes value_ back once entry ends.
    if (!entering)
        Write(value_);
    return true;
}

FieldRange CUFieldInt::Range() const
{
    return {IntegerText(min_) + Unit(), IntegerText(max_) + Unit()};
}

bool CUFieldInt::StartsEntry(char typed) const
{
    return IsDigit(typed) || typed == '-' || typed == '+';
}

void CUFieldInt::Clear()
{
    for (int k = Start(); k <= End(); ++k)
        Put(k, ' ');
    value_ = 0;
}

void CUFieldInt::Write(int value)
{
    std::string text = IntegerText(value);
    if (static_cast<int>(text.size()) > Length()) {
        // For example, -1234 in a 3-wide stretch becomes "-99", and value_ becomes -99, so the
        // text and the value agree.
        text = WidestNumberText(value < 0, Length(), 0);
        value = static_cast<int>(ReadDecimalText(text));
    }
    WriteRightAligned(text);
    value_ = value;
}
