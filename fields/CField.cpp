/*
 * Base of the value fields: keeps a stored value, the same value in display units, and a
 * fixed-width Latin-1 display that sub-fields edit in place. A keystroke runs from the caller
 * writing at the caret, through ValidateSubField on the current sub-field, to the kind's
 * UpdateValue, which reads the sub-fields back into the value; SetValue runs the other way.
 * BeginEntry and EndEntry bracket typing: the first blanks every sub-field, the second tidies
 * them. The caret and current index are clamped by their setters, so later lookups stay inside the
 * display and the sub-field list.
 */
#include "fields/CField.h"

#include "engine/Ui.h"
#include "fields/FieldText.h"

#include <algorithm>
#include <cassert>

CField::CField(std::string display, std::string layout, double scale)
    : display_(std::move(display)), template_(std::move(layout)), scale_(scale)
{
    // Display and layout share positions one for one; the check runs only in builds without
    // NDEBUG.
    assert(display_.size() == template_.size());
}

void CField::SetValue(double value)
{
    // The base kind has no sub-fields, so there is no display to rewrite.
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
    // Only an accepted keystroke reaches the kind's UpdateValue, so a refused one leaves the
    // stored value as it was.
    UpdateValue(ui);
    return true;
}

bool CField::InRange() const
{
    return std::ranges::all_of(subFields_, [](const auto& subField) { return subField->InRange(); });
}

std::optional<FieldRange> CField::Refusal() const
{
    // InRange is virtual: a kind such as the date can refuse while every sub-field accepts, which
    // the fall-through below handles.
    if (InRange())
        return std::nullopt;
    for (const auto& subField : subFields_) {
        if (!subField->InRange())
            return subField->Range();
    }
    // Every stretch is in range but the whole is not: the first stretch's largest value is the
    // whole one's (24h, 90 degrees).
    return subFields_.front()->Range();
}

void CField::BeginEntry()
{
    for (const auto& subField : subFields_)
        subField->Clear();
    entering_ = true;
}

void CField::EndEntry()
{
    if (!entering_)
        return;
    entering_ = false;
    for (const auto& subField : subFields_)
        subField->Tidy();
}

bool CField::TypeOwnKey(Ui& ui, char typed)
{
    CUField* subField = SubField(current_);
    // Only digits are offered to the sub-field; it decides whether the caret lies beyond its last
    // decimal.
    if (subField == nullptr || !IsDigit(typed) || !subField->TypeBeyondPrecision(typed))
        return false;
    UpdateValue(ui);
    return true;
}

bool CField::TypeSeparator(char typed)
{
    CUField* subField = SubField(current_);
    if (subField == nullptr)
        return false;
    // A point only jumps within the current stretch, never to another one.
    if (typed == '.')
        return subField->SkipToFraction();
    // A position is a mark when no sub-field covers it and the typed letter matches it ignoring
    // case; a blank is never a mark. In the time field, 'h' or 'H' typed in the hours matches
    // position 5 and moves on to the minutes.
    const auto isMark = [this, typed](int position) {
        const bool fixed = std::ranges::none_of(subFields_, [position](const auto& other) {
            return position >= other->Start() && position <= other->End();
        });
        return fixed && typed != ' ' && ToLowerLetter(typed) == ToLowerLetter(At(position));
    };
    // ':' always moves on; a blank does so only in entry.
    const bool general = typed == ':' || (typed == ' ' && entering_);
    // A full stretch hands the caret on by itself: a mark typed behind it then has nothing to do.
    if (caret_ == subField->Start() && current_ > 0 && (general || isMark(subField->Start() - 1)))
        return true;
    const CUField* next = SubField(current_ + 1);
    // Moving needs a following stretch and a mark directly behind the current one's end.
    if (next == nullptr || !(general || isMark(subField->End() + 1)))
        return false;
    MoveToSubField(current_ + 1, false);
    return true;
}

void CField::MoveToSubField(int index, bool toEnd)
{
    // Kept so the stretch left can be tidied; compared after SetCurrent has clamped the index.
    const int left = current_;
    SetCurrent(index);
    if (entering_ && current_ != left)
        SubField(left)->Tidy();
    const CUField* subField = SubField(current_);
    SetCaret(toEnd ? subField->End() : subField->Start());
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
    // Clipped to the display: on 18 positions, Text(-3, 2) gives positions 0..2.
    from = std::max(from, 0);
    to = std::min(to, Length() - 1);
    if (from > to)
        return {};
    const int count = to - from + 1;
    return std::string_view(display_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
}

void CField::SetCaret(int position)
{
    // std::max keeps the clamp's upper bound at 0 for an empty display, so the caret is 0 there.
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
    // With the time field's scale of 3600, a value of 5400 seconds is shown as 1.5 hours.
    shownValue_ = value / EffectiveScale();
}

void CField::StoreShownValue(double shown)
{
    shownValue_ = shown;
    value_ = shown * EffectiveScale();
}
