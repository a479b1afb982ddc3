#include "fields/CField.h"

#include "fields/FieldText.h"

#include <algorithm>
#include <cassert>

CField::CField(std::string display, std::string layout, double scale)
    : display_(std::move(display)), template_(std::move(layout)), scale_(scale)
{
    assert(display_.size() == template_.size());
}

void CField::SetValue(double value)
{
    StoreValue(value);
}

void CField::UpdateValue(Ui& /*ui*/) {}

bool CField::ValidateSubField(Ui& ui)
{
    CUField* subField = SubField(current_);
    if (subField == nullptr || !subField->HasCaret())
        return false;
    if (!subField->Validate(ui))
        return false;
    UpdateValue(ui);
    return true;
}

std::string CField::DisplayUtf8() const
{
    return Latin1ToUtf8(display_);
}

char CField::At(int position) const
{
    return position >= 0 && position < Length() ? display_[static_cast<std::size_t>(position)] : '\0';
}

void CField::Put(int position, char c)
{
    if (position >= 0 && position < Length())
        display_[static_cast<std::size_t>(position)] = c;
}

std::string_view CField::Text(int from, int to) const
{
    from = std::max(from, 0);
    to = std::min(to, Length() - 1);
    if (from > to)
        return {};
    const int count = to - from + 1;
    return std::string_view(display_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
}

void CField::SetCaret(int position)
{
    caret_ = std::clamp(position, 0, std::max(Length() - 1, 0));
}

void CField::SetCurrent(int index)
{
    current_ = std::clamp(index, 0, std::max(Count() - 1, 0));
}

CUField* CField::SubField(int index) const
{
    return index >= 0 && index < Count() ? subFields_[static_cast<std::size_t>(index)].get() : nullptr;
}

void CField::StoreValue(double value)
{
    value_ = value;
    shownValue_ = value / EffectiveScale();
}

void CField::StoreShownValue(double shown)
{
    shownValue_ = shown;
    value_ = shown * EffectiveScale();
}
