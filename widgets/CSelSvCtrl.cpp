#include "widgets/CSelSvCtrl.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace
{

// Pixels between two cells; the focus frame is drawn in them.
constexpr int kGap = 4;
constexpr int kFocusFrameWidth = 2;
constexpr int kLegendMargin = 4;
constexpr int kLegendSpacing = 16;
// A cell is this many text lines high, and as wide as this many numbers "32": the number in the
// middle stays clear of the check in the corner.
constexpr int kCellLines = 2;
constexpr int kCellWidthNumbers = 3;
constexpr int kMinimumCellLines = 1;
// The check of a used cell fills this part of the cell's smaller side, in its top-right corner.
constexpr int kCheckFraction = 4;
constexpr int kCheckInset = 3;
const QColor kUsedFill(0x1f, 0x5f, 0xa8);
const QColor kUsedText(Qt::white);

constexpr const char* kLegendUsed = QT_TRANSLATE_NOOP("CSelSvCtrl", "Used");
constexpr const char* kLegendDeselected = QT_TRANSLATE_NOOP("CSelSvCtrl", "Deselected");
constexpr const char* kLegendNoAlmanac = QT_TRANSLATE_NOOP("CSelSvCtrl", "No almanac");
constexpr const char* kCellTextFormat = QT_TRANSLATE_NOOP("CSelSvCtrl", "PRN %1: %2");
constexpr const char* kStateSeparator = ", ";

quint32 Bit(int index)
{
    return quint32{1} << index;
}

// A check mark inside `box`: a short stroke down to the bottom third, a long one up to the right.
QPainterPath CheckMark(const QRectF& box)
{
    QPainterPath path;
    path.moveTo(box.left(), box.center().y());
    path.lineTo(box.left() + box.width() / 3, box.bottom());
    path.lineTo(box.right(), box.top());
    return path;
}

} // namespace

CSelSvCtrl::CSelSvCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CSelSvCtrl::SetDeselected(quint32 mask)
{
    if (mask == deselected_)
        return;
    deselected_ = mask;
    update();
    Q_EMIT DeselectedChanged(deselected_);
}

void CSelSvCtrl::SetAvailable(quint32 mask)
{
    available_ = mask;
    update();
}

void CSelSvCtrl::Toggle(int index)
{
    SetDeselected(deselected_ ^ Bit(index));
}

void CSelSvCtrl::MoveFocus(int index)
{
    focusCell_ = std::clamp(index, 0, kSvCount - 1);
    update();
}

QSize CSelSvCtrl::CellSize() const
{
    const QFontMetrics metrics = fontMetrics();
    const int height = kCellLines * metrics.height();
    return {std::max(height, kCellWidthNumbers * metrics.horizontalAdvance(QStringLiteral("32"))), height};
}

int CSelSvCtrl::LegendHeight() const
{
    return fontMetrics().height() + 2 * kLegendMargin;
}

QSize CSelSvCtrl::sizeHint() const
{
    const QSize cell = CellSize() + QSize(kGap, kGap);
    return {kColumns * cell.width(), kRows * cell.height() + LegendHeight()};
}

QSize CSelSvCtrl::minimumSizeHint() const
{
    const int side = kMinimumCellLines * fontMetrics().height() + kGap;
    return {kColumns * side, kRows * side + LegendHeight()};
}

QRect CSelSvCtrl::GridRect() const
{
    return rect().adjusted(0, 0, 0, -LegendHeight());
}

QRect CSelSvCtrl::CellRect(int index) const
{
    const QRect grid = GridRect();
    const int column = index % kColumns;
    const int row = index / kColumns;
    const int left = grid.left() + column * grid.width() / kColumns;
    const int right = grid.left() + (column + 1) * grid.width() / kColumns;
    const int top = grid.top() + row * grid.height() / kRows;
    const int bottom = grid.top() + (row + 1) * grid.height() / kRows;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))
        .adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
}

int CSelSvCtrl::CellAt(QPoint point) const
{
    for (int index = 0; index < kSvCount; ++index) {
        if (CellRect(index).contains(point))
            return index;
    }
    return -1;
}

QString CSelSvCtrl::CellText(int index) const
{
    const bool deselected = (deselected_ & Bit(index)) != 0;
    const bool available = (available_ & Bit(index)) != 0;
    QStringList states;
    if (!available)
        states << QCoreApplication::translate("CSelSvCtrl", kLegendNoAlmanac);
    if (deselected)
        states << QCoreApplication::translate("CSelSvCtrl", kLegendDeselected);
    if (available && !deselected)
        states << QCoreApplication::translate("CSelSvCtrl", kLegendUsed);
    return QCoreApplication::translate("CSelSvCtrl", kCellTextFormat)
        .arg(index + 1)
        .arg(states.join(QString::fromLatin1(kStateSeparator)));
}

bool CSelSvCtrl::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int index = CellAt(help->pos());
    if (index < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), CellText(index), this, CellRect(index));
    return true;
}

void CSelSvCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = CellAt(event->position().toPoint());
    if (index < 0)
        return;
    MoveFocus(index);
    Toggle(index);
}

void CSelSvCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        MoveFocus(focusCell_ - 1);
        break;
    case Qt::Key_Right:
        MoveFocus(focusCell_ + 1);
        break;
    case Qt::Key_Up:
        if (focusCell_ >= kColumns)
            MoveFocus(focusCell_ - kColumns);
        break;
    case Qt::Key_Down:
        if (focusCell_ + kColumns < kSvCount)
            MoveFocus(focusCell_ + kColumns);
        break;
    case Qt::Key_Home:
        MoveFocus(0);
        break;
    case Qt::Key_End:
        MoveFocus(kSvCount - 1);
        break;
    case Qt::Key_Space:
        Toggle(focusCell_);
        break;
    default:
        // Enter, Escape and the rest belong to the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CSelSvCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CSelSvCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CSelSvCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < kSvCount; ++index) {
        const CellLook look{(deselected_ & Bit(index)) != 0, (available_ & Bit(index)) != 0};
        PaintCell(painter, CellRect(index), look, QString::number(index + 1));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), kFocusFrameWidth));
        painter.setBrush(Qt::NoBrush);
        const int outside = kGap / 2;
        painter.drawRect(CellRect(focusCell_).adjusted(-outside + 1, -outside + 1, outside - 1, outside - 1));
    }
    PaintLegend(painter);
}

void CSelSvCtrl::PaintCell(QPainter& painter, const QRect& cell, CellLook look, const QString& label) const
{
    const bool used = look.available && !look.deselected;
    const QColor text = palette().color(QPalette::Text);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor dots = palette().color(QPalette::Dark);

    // Fill and outline: solid blue when used, hollow otherwise; a dotted outline without an almanac.
    painter.setBrush(used ? kUsedFill : palette().color(look.available ? QPalette::Base : QPalette::Window));
    QPen outline(used ? kUsedFill : (look.available ? text : dots));
    outline.setStyle(look.available ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(outline);
    painter.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));

    if (look.deselected) {
        painter.setPen(QPen(look.available ? text : grey, 1));
        painter.drawLine(cell.topLeft(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.topRight());
    }
    if (used) {
        const int side = label.isEmpty() ? std::min(cell.width(), cell.height()) / 2
                                         : std::min(cell.width(), cell.height()) / kCheckFraction;
        QRectF box(0, 0, side, side);
        if (label.isEmpty())
            box.moveCenter(QRectF(cell).center());
        else
            box.moveTopRight(QRectF(cell).topRight() + QPointF(-kCheckInset, kCheckInset));
        painter.setPen(QPen(kUsedText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(CheckMark(box));
    }
    if (label.isEmpty())
        return;

    // The number stays readable over the cross: it gets a patch of the cell's own background.
    QFont font = painter.font();
    font.setBold(used);
    painter.setFont(font);
    const QRect textBox =
        painter.fontMetrics().boundingRect(cell, Qt::AlignCenter, label).adjusted(-2, 0, 2, 0);
    if (look.deselected)
        painter.fillRect(textBox, palette().color(look.available ? QPalette::Base : QPalette::Window));
    painter.setPen(used ? kUsedText : (look.available ? text : grey));
    painter.drawText(cell, Qt::AlignCenter, label);
    painter.setFont(this->font());
}

void CSelSvCtrl::PaintLegend(QPainter& painter) const
{
    struct Entry {
        CellLook look;
        const char* text;
    };
    constexpr std::array<Entry, 3> kEntries = {{
        {{false, true}, kLegendUsed},
        {{true, true}, kLegendDeselected},
        {{false, false}, kLegendNoAlmanac},
    }};
    const QFontMetrics metrics = fontMetrics();
    const int side = metrics.height();
    int x = kGap / 2;
    const int y = GridRect().bottom() + 1 + kLegendMargin;
    for (const Entry& entry : kEntries) {
        PaintCell(painter, QRect(x, y, side, side), entry.look, QString());
        x += side + kLegendMargin;
        const QString text = QCoreApplication::translate("CSelSvCtrl", entry.text);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text), side), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        x += metrics.horizontalAdvance(text) + kLegendSpacing;
    }
}
