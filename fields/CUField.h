#pragma once

#include <string_view>

class CField;
class Ui;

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

  private:
    CField& owner_;
    int start_;
    int end_;
    int length_;
};
