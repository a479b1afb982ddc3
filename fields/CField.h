#pragma once

#include "fields/CUField.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Ui;

// A value field: a stored value and its fixed-layout display text, cut into editable sub-fields.
// The display holds one Latin-1 byte per position (see FieldText.h); positions never move.
// The base kind has no text and no sub-fields.
class CField
{
  public:
    CField() = default;
    CField(const CField&) = delete;
    CField& operator=(const CField&) = delete;
    virtual ~CField() = default;

    // Stores `value` (storage units) and rewrites the display; never clamps.
    virtual void SetValue(double value);
    // Recomputes the value from the sub-fields after an accepted keystroke.
    virtual void UpdateValue(Ui& ui);

    double GetValue() const { return value_; }
    // The value in display units: value / scale.
    double ShownValue() const { return shownValue_; }
    double Scale() const { return scale_; }

    // Validates the current sub-field after a character was typed at the caret and, if accepted,
    // updates the value. A caret outside the current sub-field (on a fixed character) refuses.
    // On refusal the caller puts back the character it overwrote, at the position it wrote it.
    bool ValidateSubField(Ui& ui);

    // A key the kind of field reads itself before its sub-fields see it; true when it took the key.
    // Here a digit typed in entry beyond the last decimal of the current stretch, which rounds the
    // value once instead of overwriting the last digit.
    virtual bool TypeOwnKey(Ui& ui, char typed);

    // False while a value typed lies outside its range (a dialog must not commit it).
    virtual bool InRange() const;
    // The range of the first stretch that refuses the value; nothing while the value is in range.
    std::optional<FieldRange> Refusal() const;

    // Entry is the state after the first keystroke that follows entering the field: the number
    // stretches were blanked and read as typed so far. Ending it writes every stretch tidily.
    bool Entering() const { return entering_; }
    void BeginEntry();
    void EndEntry();
    // A typed separator moves on rather than being written: the point of a real to its fraction,
    // and the fixed character behind a stretch (or ':') to the next stretch. True when it moved.
    bool TypeSeparator(char typed);
    // Makes sub-field `index` current with the caret on its first (or last) position; in entry the
    // stretch left is tidied.
    void MoveToSubField(int index, bool toEnd);

    const std::string& Display() const { return display_; }
    std::string DisplayUtf8() const;
    const std::string& Template() const { return template_; }
    int Length() const { return static_cast<int>(display_.size()); }
    // Positions outside the display read as '\0' and ignore writes.
    char At(int position) const;
    void Put(int position, char c);
    // Positions from..to, cut to the display.
    std::string_view Text(int from, int to) const;

    // The caret always lies inside the display (0 for an empty one).
    int Caret() const { return caret_; }
    void SetCaret(int position);
    // Index of the sub-field that holds the caret; always a valid index when there are sub-fields.
    int Current() const { return current_; }
    void SetCurrent(int index);
    int Count() const { return static_cast<int>(subFields_.size()); }
    // nullptr outside 0..Count()-1.
    CUField* SubField(int index) const;

  protected:
    CField(std::string display, std::string layout, double scale);

    // Sub-fields are added in display order; the caret starts on the first one.
    template <class T, class... Args> T& AddSubField(Args&&... args)
    {
        auto subField = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *subField;
        subFields_.push_back(std::move(subField));
        if (subFields_.size() == 1)
            SetCaret(added.Start());
        return added;
    }

    // value = v, shown value = v / scale.
    void StoreValue(double value);
    // shown value = v, value = v * scale.
    void StoreShownValue(double shown);
    void SetScale(double scale) { scale_ = scale; }

  private:
    // A scale of 0 means the value is shown as it is.
    double EffectiveScale() const { return scale_ == 0 ? 1.0 : scale_; }

    std::string display_;
    std::string template_;
    double value_ = 0;
    double shownValue_ = 0;
    double scale_ = 1;
    int caret_ = 0;
    int current_ = 0;
    bool entering_ = false;
    std::vector<std::unique_ptr<CUField>> subFields_;
};
