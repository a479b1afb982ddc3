#pragma once

#include "fields/CField.h"
#include "platform/QtUi.h"

#include <QRect>
#include <QWidget>

#include <memory>

// The notification codes a field window sends to its dialog.
enum FieldNotification : int {
    kFieldClicked = 0,
    kFieldDoubleClicked = 5,
    kFieldFocused = 0x0100,
    kFieldChanged = 0x0300,
};

// The control that shows one value field on a character grid and edits it in place: a typed
// character overwrites the one under the block caret, and the field decides whether it stays.
// Entering the field (Tab, a click, the dialog opening) puts the caret on the first editable cell,
// and the first keystroke then starts a fresh value, as typing over selected text does. A value
// out of range is kept as typed, painted as refused, and its range shown in the status bar.
class CFieldWnd : public QWidget
{
    Q_OBJECT

  public:
    explicit CFieldWnd(QWidget* parent = nullptr);

    // Takes the field over; the dialog sets it once, before the control is shown.
    void SetField(std::unique_ptr<CField> field);
    CField* Field() const { return field_.get(); }
    // Where the beeps go; the application's beep unless a dialog says otherwise.
    void SetUi(Ui& ui) { ui_ = &ui; }
    bool Focused() const { return focused_; }
    // Takes the focus back for a value out of range: beeps, shows its range, and enters the field
    // so that the next keystroke types the value afresh.
    void Refuse();

    // The text box and the cell of display position `position` in it, as painted.
    QRect TextBox() const;
    QRect CellRect(int position) const;
    QRect CaretBox() const;

  Q_SIGNALS:
    void Notified(int code);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Width of the first `count` characters of the template in the widget's font.
    int PrefixWidth(int count) const;
    void TypeCharacter(char32_t typed, bool shift);
    void CaretLeft(bool ctrl);
    void CaretRight(bool ctrl);
    void CaretHome();
    void CaretEnd();
    // The keys that move the caret end an entry in progress.
    void LeaveEntry();
    void EnterField();
    void ClickAt(int x);
    void PassToDialog(bool accept);
    void PaintBorder(QPainter& painter, const QRect& box) const;
    // Shows the valid range in the status bar and the tooltip while the value is refused.
    void ShowRefusal();

    std::unique_ptr<CField> field_;
    QtUi qtUi_;
    Ui* ui_ = &qtUi_;
    bool focused_ = false;
    bool everFocused_ = false;
    // Entered and not typed in yet: the next keystroke starts a fresh value.
    bool fresh_ = false;
    // The focus came with the click being handled: that click enters rather than moves the caret.
    bool enteredByClick_ = false;
    bool refusalShown_ = false;
};

// Loads `value` into the window's field and repaints it.
void SetFieldValue(CFieldWnd& window, double value);
// The value of the window's field; 0 while it has none.
double GetFieldValue(const CFieldWnd& window);
// Ends every entry in the dialog's fields; false, with the first refused field focused and its
// range shown, while a field holds a value out of range. Dialogs call it before they commit.
bool FieldsInRange(QWidget& dialog);
