#include "fields/CUField.h"

#include "fields/CField.h"
#include "fields/FieldText.h"

#include <string>

namespace
{

// Characters that step 2 of the normalisation wipes from the front of a number.
bool IsLeadingFiller(char c)
{
    return c == ' ' || c == '0' || c == '+';
}

bool CanStartNumber(char c)
{
    return c == '-' || c == '+' || (IsDigit(c) && c != '0');
}

} // namespace

CUField::CUField(CField& owner, int start, int length)
    : owner_(owner), start_(start), end_(start + length - 1), length_(length)
{
}

bool CUField::Validate(Ui& /*ui*/)
{
    return true;
}

bool CUField::CaretLeft()
{
    const int caret = owner_.Caret();
    if (caret <= start_)
        return false;
    owner_.SetCaret(caret - 1);
    return true;
}

bool CUField::CaretRight()
{
    const int caret = owner_.Caret();
    if (caret >= end_)
        return false;
    owner_.SetCaret(caret + 1);
    return true;
}

bool CUField::HasCaret() const
{
    return owner_.Caret() >= start_ && owner_.Caret() <= end_;
}

char CUField::At(int position) const
{
    return owner_.At(position);
}

void CUField::Put(int position, char c)
{
    owner_.Put(position, c);
}

std::string_view CUField::Text(int from, int to) const
{
    return owner_.Text(from, to);
}

void CUField::WriteRightAligned(std::string_view text)
{
    const int blanks = length_ - static_cast<int>(text.size());
    for (int k = 0; k < length_; ++k)
        Put(start_ + k, k < blanks ? ' ' : text[k - blanks]);
}

bool CUField::NormaliseInteger(int from, int to, bool& negativeZero)
{
    negativeZero = false;
    // 1. A single position holds one digit; a blank stands for 0.
    if (from == to) {
        if (At(from) == ' ')
            Put(from, '0');
        return IsDigit(At(from));
    }
    // 2. Blanks, zeros and plus signs in front become blanks.
    int i = from;
    for (; i < to && IsLeadingFiller(At(i)); ++i)
        Put(i, ' ');
    // 3. The number proper starts with a sign or a non-zero digit; only the last position may be 0.
    const char first = At(i);
    if (!CanStartNumber(first)) {
        if (i == to && (first == '0' || first == ' ')) {
            Put(to, '0');
            return true;
        }
        owner_.SetCaret(i);
        return false;
    }
    // 4. A minus typed in front of a gap: "-1..." where there is room, else "-0" becomes a bare 0.
    if (first == '-' && i < to && (At(i + 1) == ' ' || At(i + 1) == '-')) {
        if (i + 1 < to) {
            Put(i + 1, '1');
        } else {
            Put(to, '0');
            Put(i, ' ');
            negativeZero = true;
        }
    }
    // 5. The rest must be digits; gaps and stray minus signs become zeros.
    for (int k = i + 1; k <= to; ++k) {
        const char c = At(k);
        if (c == ' ' || c == '-') {
            Put(k, '0');
        } else if (!IsDigit(c)) {
            owner_.SetCaret(k);
            return false;
        }
    }
    return true;
}

bool CUField::ReadTypedInteger(int from, int to, std::string& digits)
{
    digits.clear();
    for (int k = from; k <= to; ++k) {
        const char c = At(k);
        if (c == ' ')
            continue;
        const bool sign = (c == '-' || c == '+') && digits.empty();
        if (!sign && !IsDigit(c)) {
            owner_.SetCaret(k);
            return false;
        }
        digits += c;
    }
    return true;
}

std::string CUField::Unit() const
{
    int next = owner_.Length();
    for (int index = 0; index < owner_.Count(); ++index) {
        const int start = owner_.SubField(index)->Start();
        if (start > end_ && start < next)
            next = start;
    }
    std::string unit(owner_.Text(end_ + 1, next - 1));
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == ','))
        unit.pop_back();
    return unit;
}
