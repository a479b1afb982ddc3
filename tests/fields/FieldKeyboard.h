#pragma once

#include "engine/Ui.h"
#include "fields/CField.h"

#include <string>
#include <string_view>

// Counts the beeps a field asks for.
class CountingUi : public Ui
{
  public:
    void StopMessage(const std::string& /*text*/) override {}
    void Beep() override { ++beeps; }

    int beeps = 0;
};

// Feeds a field keystrokes the way the field window does: the typed byte overwrites the character
// at the caret, the field validates it, a refused byte is put back where it was written, and an
// accepted one moves the caret right (into the next sub-field at the end of one).
class FieldKeyboard
{
  public:
    explicit FieldKeyboard(CField& field) : field_(field) {}

    // A click on a position: the caret goes there and the first sub-field holding it becomes current.
    void Click(int position)
    {
        field_.SetCaret(position);
        for (int index = 0; index < field_.Count(); ++index) {
            if (field_.SubField(index)->HasCaret()) {
                field_.SetCurrent(index);
                return;
            }
        }
    }

    // True when the field accepted the byte.
    bool Type(char typed)
    {
        const int position = field_.Caret();
        const char overwritten = field_.At(position);
        field_.Put(position, typed);
        if (!field_.ValidateSubField(ui)) {
            field_.Put(position, overwritten);
            ++refused;
            return false;
        }
        MoveRight();
        return true;
    }

    // Clicks on `position` and types `text`; true when every byte was accepted.
    bool TypeAt(int position, std::string_view text)
    {
        Click(position);
        bool accepted = true;
        for (const char typed : text)
            accepted = Type(typed) && accepted;
        return accepted;
    }

    CountingUi ui;
    int refused = 0;

  private:
    void MoveRight()
    {
        CUField* current = field_.SubField(field_.Current());
        if (current->CaretRight() || field_.Current() + 1 >= field_.Count())
            return;
        field_.SetCurrent(field_.Current() + 1);
        field_.SetCaret(field_.SubField(field_.Current())->Start());
    }

    CField& field_;
};
