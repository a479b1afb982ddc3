#pragma once

#include <string>
#include <string_view>

class CField;
class Ui;

// The values a stretch accepts, as display texts with the stretch's unit ("0'" and "59'").
struct FieldRange {
    std::string low;
    std::string high;
};

// One editable stretch of its owner's display text, positions start..end inclusive. The base
// accepts every keystroke; the kinds below check and normalise their stretch.
class CUField
{
  public:
    CUField(CField& owner, int start, int length);
    CUField(const CUField&) = delete;
    CUField& operator=(const CUField&) = delete;
    virtual ~CUField() = default;

    // Called after a typed character was written at the owner's caret; true accepts the keystroke.
    virtual bool Validate(Ui& ui);
    // Move the owner's caret one position; false when it is already on the first (last) position.
    virtual bool CaretLeft();
    virtual bool CaretRight();
    virtual bool HasCaret() const;

    // A value outside its range is kept as typed and shown as refused; the base has no range.
    virtual bool InRange() const { return true; }
    virtual FieldRange Range() const { return {}; }

    // Typed entry: the first keystroke after the field was entered starts a fresh value. Stretches
    // that take part are blanked, read as the characters typed so far, and tidied when entry ends.
    virtual bool StartsEntry(char /*typed*/) const { return false; }
    virtual void Clear() {}
    virtual void Tidy() {}
    // Moves the caret from the digits before a point to the first one behind it; false without one.
    virtual bool SkipToFraction() { return false; }
    // A digit typed in entry beyond the last decimal the stretch holds: the first rounds the value
    // once, the others change nothing. False when the stretch has no such place.
    virtual bool TypeBeyondPrecision(char /*digit*/) { return false; }

    int Start() const { return start_; }
    int End() const { return end_; }
    int Length() const { return length_; }

  protected:
    CField& Owner() const { return owner_; }
    char At(int position) const;
    void Put(int position, char c);
    std::string_view Text(int from, int to) const;
    // Writes `text` (no longer than the stretch) right-aligned over the whole stretch.
    void WriteRightAligned(std::string_view text);
    // Makes positions from..to a well-formed integer text, or refuses with the caret on the first
    // character that cannot belong to one. `negativeZero` tells that a "-0" lost its minus.
    bool NormaliseInteger(int from, int to, bool& negativeZero);
    // Reads positions from..to as typed in entry: blanks are cells not typed yet, a sign may lead,
    // the rest are digits. Refuses with the caret on the first character that cannot belong.
    bool ReadTypedInteger(int from, int to, std::string& digits);
    // The fixed characters behind the stretch up to the next stretch, without trailing blanks.
    std::string Unit() const;

  private:
    CField& owner_;
    int start_;
    int end_;
    int length_;
};
