#include "widgets/CFieldWnd.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>

#include <algorithm>

namespace
{

// The text box lies this far inside the client area, the grid this far inside the text box.
constexpr int kTextBoxInset = 2;
constexpr int kGridInset = 2;
constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;
constexpr char32_t kLastLatin1 = 0xFF;
// How far a refused value's background leans from the base colour towards red.
constexpr float kRefusedTint = 0.3F;

// Control characters write nothing: below the blank, and Delete with the C1 block after it, which
// some keyboards send as the text of the Delete key.
bool IsPrintable(char32_t c)
{
    return c >= kFirstPrintable && !(c >= kDelete && c <= kLastC1Control);
}

// A two-segment line from `from` over `corner` to `to`, leaving out the end point as a line drawn
// to a point does on the classic control frames.
void DrawCorner(QPainter& painter, QPoint from, QPoint corner, QPoint to)
{
    const QPoint step((to.x() > corner.x()) - (to.x() < corner.x()),
                      (to.y() > corner.y()) - (to.y() < corner.y()));
    painter.drawLine(from, corner);
    if (to - step != corner)
        painter.drawLine(corner, to - step);
}

QColor Tinted(const QColor& base, const QColor& tint, float share)
{
    const auto mix = [share](float from, float to) { return from + (to - from) * share; };
    return QColor::fromRgbF(mix(base.redF(), tint.redF()), mix(base.greenF(), tint.greenF()),
                            mix(base.blueF(), tint.blueF()));
}

// The frame whose status bar shows what the fields say; dialogs are its children.
QMainWindow* MainWindowOf(QWidget* widget)
{
    while (widget != nullptr && qobject_cast<QMainWindow*>(widget) == nullptr)
        widget = widget->parentWidget();
    return qobject_cast<QMainWindow*>(widget);
}

// Latin-1 bytes, as the field texts hold them.
QString FieldString(const std::string& latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

} // namespace

CFieldWnd::CFieldWnd(QWidget* parent) : QWidget(parent)
{
    // A click anywhere inside enters the field, as Tab does.
    setFocusPolicy(Qt::StrongFocus);
}

void CFieldWnd::SetField(std::unique_ptr<CField> field)
{
    field_ = std::move(field);
    update();
}

QRect CFieldWnd::TextBox() const
{
    return rect().adjusted(kTextBoxInset, kTextBoxInset, -kTextBoxInset, -kTextBoxInset);
}

int CFieldWnd::PrefixWidth(int count) const
{
    const std::string& layout = field_->Template();
    const auto length = static_cast<qsizetype>(std::clamp(count, 0, static_cast<int>(layout.size())));
    return fontMetrics().horizontalAdvance(QString::fromLatin1(layout.data(), length));
}

QRect CFieldWnd::CellRect(int position) const
{
    const QRect box = TextBox();
    const int left = box.left() + kGridInset;
    return {QPoint(left + PrefixWidth(position), box.top()),
            QPoint(left + PrefixWidth(position + 1) - 1, box.bottom())};
}

QRect CFieldWnd::CaretBox() const
{
    const QRect box = TextBox();
    const int fontHeight = fontMetrics().height();
    const int top = box.top() + (box.height() - fontHeight) / 2;
    const QRect cell = CellRect(field_ ? field_->Caret() : 0);
    return {cell.left(), top, cell.width(), fontHeight};
}

void CFieldWnd::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect box = TextBox();
    const QColor background = palette().color(isEnabled() ? QPalette::Base : QPalette::Button);
    const bool refused = field_ && !field_->InRange();
    painter.fillRect(box, refused ? Tinted(background, Qt::red, kRefusedTint) : background);
    PaintBorder(painter, box);
    if (!field_)
        return;

    // A disabled field still shows its text in the ordinary text colour.
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    const std::string& display = field_->Display();
    for (int position = 0; position < field_->Length(); ++position) {
        const QChar shown(static_cast<uchar>(display[static_cast<std::size_t>(position)]));
        painter.drawText(CellRect(position), Qt::AlignCenter | Qt::TextSingleLine, QString(shown));
    }

    if (focused_ && field_->Length() > 0) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(CaretBox(), Qt::black);
    }
}

void CFieldWnd::PaintBorder(QPainter& painter, const QRect& box) const
{
    // Corners of the text box as exclusive right and bottom edges.
    const int l = box.left();
    const int t = box.top();
    const int r = box.left() + box.width();
    const int b = box.top() + box.height();
    painter.setPen(palette().color(QPalette::Dark));
    DrawCorner(painter, {l - 2, b + 1}, {l - 2, t - 2}, {r + 1, t - 2});
    painter.setPen(palette().color(QPalette::Light));
    DrawCorner(painter, {l - 2, b + 1}, {r + 1, b + 1}, {r + 1, t - 3});
    painter.setPen(palette().color(QPalette::Shadow));
    DrawCorner(painter, {l - 1, b}, {l - 1, t - 1}, {r, t - 1});
    painter.setPen(palette().color(QPalette::Button));
    DrawCorner(painter, {l - 1, b}, {r, b}, {r, t - 2});
}

void CFieldWnd::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Alt with a letter is the dialog's mnemonic (Ctrl+Alt stands for AltGr on some systems).
    if (event->modifiers().testFlag(Qt::AltModifier) && !ctrl) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        LeaveEntry();
        CaretLeft(ctrl);
        break;
    case Qt::Key_Right:
        LeaveEntry();
        CaretRight(ctrl);
        break;
    case Qt::Key_Home:
        LeaveEntry();
        CaretHome();
        break;
    case Qt::Key_End:
        LeaveEntry();
        CaretEnd();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        LeaveEntry();
        PassToDialog(true);
        break;
    case Qt::Key_Escape:
        PassToDialog(false);
        break;
    case Qt::Key_Delete: // there is no delete: every character is overwritten in place
        break;
    default:
        for (const char32_t typed : event->text().toUcs4())
            TypeCharacter(typed, event->modifiers().testFlag(Qt::ShiftModifier));
        break;
    }
    // The field wants every key: the dialog's own key handling stays out while it has the focus.
    event->accept();
}

void CFieldWnd::TypeCharacter(char32_t typed, bool shift)
{
    if (!field_ || field_->Count() == 0 || !IsPrintable(typed))
        return;
    // The display holds Latin-1 bytes only; nothing beyond can be written.
    if (typed > kLastLatin1) {
        ui_->Beep();
        return;
    }
    // The fields treat Caps Lock as off.
    if (typed >= U'A' && typed <= U'Z' && !shift)
        typed += U'a' - U'A';

    const char byte = static_cast<char>(static_cast<unsigned char>(typed));
    if (fresh_) {
        fresh_ = false;
        if (field_->SubField(field_->Current())->StartsEntry(byte))
            field_->BeginEntry();
    }
    if (field_->TypeOwnKey(*ui_, byte)) {
        ShowRefusal();
        if (field_->InRange())
            Q_EMIT Notified(kFieldChanged);
        update();
        return;
    }
    if (field_->TypeSeparator(byte)) {
        update();
        return;
    }
    const int position = field_->Caret();
    const char overwritten = field_->At(position);
    field_->Put(position, byte);
    if (!field_->ValidateSubField(*ui_)) {
        ui_->Beep();
        // The field may have moved the caret while refusing; the character goes back where it was.
        field_->Put(position, overwritten);
        update();
        return;
    }
    CaretRight(false);
    ShowRefusal();
    // The dialog follows only values it may use; a refused one waits for correction.
    if (field_->InRange())
        Q_EMIT Notified(kFieldChanged);
    update();
}

void CFieldWnd::CaretLeft(bool ctrl)
{
    if (!field_ || field_->Count() == 0)
        return;
    const int current = field_->Current();
    if (ctrl)
        field_->MoveToSubField(std::max(current - 1, 0), false);
    else if (!field_->SubField(current)->CaretLeft() && current > 0)
        field_->MoveToSubField(current - 1, true);
    update();
}

void CFieldWnd::CaretRight(bool ctrl)
{
    if (!field_ || field_->Count() == 0)
        return;
    const int current = field_->Current();
    const int last = field_->Count() - 1;
    if (ctrl)
        field_->MoveToSubField(std::min(current + 1, last), false);
    else if (!field_->SubField(current)->CaretRight() && current < last)
        field_->MoveToSubField(current + 1, false);
    update();
}

void CFieldWnd::CaretHome()
{
    if (!field_ || field_->Count() == 0)
        return;
    field_->MoveToSubField(0, false);
    update();
}

void CFieldWnd::CaretEnd()
{
    if (!field_ || field_->Count() == 0)
        return;
    field_->MoveToSubField(field_->Count() - 1, true);
    update();
}

void CFieldWnd::mousePressEvent(QMouseEvent* event)
{
    if (enteredByClick_) {
        enteredByClick_ = false;
        Q_EMIT Notified(kFieldClicked);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        LeaveEntry();
        ClickAt(event->position().toPoint().x());
    }
}

void CFieldWnd::ClickAt(int x)
{
    if (!field_)
        return;
    const int offset = x - TextBox().left() - kGridInset;
    const int length = static_cast<int>(field_->Template().size());
    int cellEnd = 1;
    while (cellEnd <= length && offset > PrefixWidth(cellEnd))
        ++cellEnd;
    if (cellEnd > length)
        return;

    const int oldCaret = field_->Caret();
    const int oldCurrent = field_->Current();
    field_->SetCaret(cellEnd - 1);
    int holder = 0;
    while (holder < field_->Count() && !field_->SubField(holder)->HasCaret())
        ++holder;
    if (holder < field_->Count()) {
        field_->SetCurrent(holder);
        update();
        setFocus(Qt::MouseFocusReason);
    } else {
        // A fixed character: the caret never rests there.
        field_->SetCaret(oldCaret);
        field_->SetCurrent(oldCurrent);
    }
    Q_EMIT Notified(kFieldClicked);
}

void CFieldWnd::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    Q_EMIT Notified(kFieldDoubleClicked);
}

void CFieldWnd::focusInEvent(QFocusEvent* event)
{
    focused_ = true;
    // Coming back to the window returns to the field as it was left; every other way in enters it.
    const bool returning =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!returning || !everFocused_)
        EnterField();
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
    everFocused_ = true;
    update();
    Q_EMIT Notified(kFieldFocused);
}

void CFieldWnd::focusOutEvent(QFocusEvent* /*event*/)
{
    focused_ = false;
    enteredByClick_ = false;
    LeaveEntry();
    update();
}

void CFieldWnd::EnterField()
{
    if (!field_ || field_->Count() == 0)
        return;
    field_->EndEntry();
    field_->MoveToSubField(0, false);
    fresh_ = true;
}

void CFieldWnd::LeaveEntry()
{
    fresh_ = false;
    if (field_ && field_->Entering()) {
        field_->EndEntry();
        update();
    }
}

void CFieldWnd::Refuse()
{
    setFocus(Qt::OtherFocusReason);
    EnterField();
    update();
    ui_->Beep();
    ShowRefusal();
}

void CFieldWnd::ShowRefusal()
{
    const std::optional<FieldRange> refusal = field_ ? field_->Refusal() : std::nullopt;
    if (!refusal && !refusalShown_)
        return;
    refusalShown_ = refusal.has_value();
    const QString text = refusal ? tr("Out of range: type a value from %1 to %2")
                                       .arg(FieldString(refusal->low), FieldString(refusal->high))
                                 : QString();
    setToolTip(text);
    if (QMainWindow* frame = MainWindowOf(this)) {
        QStatusTipEvent tip(text);
        QApplication::sendEvent(frame, &tip);
    }
}

void CFieldWnd::PassToDialog(bool accept)
{
    auto* dialog = qobject_cast<QDialog*>(window());
    if (dialog == nullptr)
        return;
    if (accept)
        dialog->accept();
    else
        dialog->reject();
}

void SetFieldValue(CFieldWnd& window, double value)
{
    if (window.Field() == nullptr)
        return;
    // A value loaded while digits are being typed replaces them: the entry is over.
    window.Field()->EndEntry();
    window.Field()->SetValue(value);
    window.update();
}

double GetFieldValue(const CFieldWnd& window)
{
    return window.Field() != nullptr ? window.Field()->GetValue() : 0.0;
}

bool FieldsInRange(QWidget& dialog)
{
    const QList<CFieldWnd*> windows = dialog.findChildren<CFieldWnd*>();
    for (CFieldWnd* window : windows) {
        if (window->Field() != nullptr)
            window->Field()->EndEntry();
    }
    for (CFieldWnd* window : windows) {
        if (window->Field() == nullptr || window->Field()->InRange() || !window->isEnabled())
            continue;
        window->Refuse();
        return false;
    }
    return true;
}
