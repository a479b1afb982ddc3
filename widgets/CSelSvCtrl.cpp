/*
 * Draws and edits the satellite toggles of one GNSS system as a grid. Two 64-bit masks hold the
 * state, with bit i standing for satellite number i + 1. CellRect divides the area above the
 * legend into kColumns columns and Rows() rows. Painting, hit testing through CellAt and tool tips
 * all use CellRect, so they agree at any size. Clicks and Space flip a bit through Toggle and
 * SetDeselected, which emits DeselectedChanged only when the mask changes. SetSystem cuts the
 * focus cell and both masks to the new system's cell count.
 */
#include "widgets/CSelSvCtrl.h"

#include "widgets/SvCellPaint.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace
{

// Pixels between two cells; the focus frame is drawn in them.
constexpr int kGap = 4;
constexpr int kFocusFrameWidth = 2;
// A cell is this many text lines high, and as wide as this many two-digit numbers: the number in the
// middle stays clear of the check in the corner.
constexpr int kCellLines = 2;
constexpr int kCellWidthNumbers = 3;
constexpr int kMinimumCellLines = 1;

// GPS cells name their PRN as they always have; the other systems' cells name their system.
constexpr const char* kCellTextFormat = QT_TRANSLATE_NOOP("CSelSvCtrl", "PRN %1: %2");
constexpr const char* kSystemCellTextFormat = QT_TRANSLATE_NOOP("CSelSvCtrl", "%1 %2: %3");
constexpr const char* kStateSeparator = ", ";

// A mask holds every cell of a system.
static_assert(std::ranges::all_of(kGnssSystems, [](GnssSystem s) { return MaxSatelliteNumber(s) < 64; }));

quint64 Bit(int index)
{
    // The shift is done in 64 bits; an int shift would overflow from index 31 up.
    return quint64{1} << index;
}

} // namespace

CSelSvCtrl::CSelSvCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CSelSvCtrl::SetSystem(GnssSystem system)
{
    system_ = system;
    // For example, focus on cell 40 after switching to a 32-cell system moves to cell 31.
    focusCell_ = std::min(focusCell_, CellCount() - 1);
    // available_ is cut silently, but deselected_ goes through SetDeselected, so listeners hear
    // when bits past the new count drop out.
    available_ &= AllCells();
    SetDeselected(deselected_ & AllCells());
    updateGeometry();
    update();
}

quint64 CSelSvCtrl::AllCells() const
{
    // With 32 cells this is Bit(32) - 1, which sets bits 0..31.
    return Bit(CellCount()) - 1;
}

int CSelSvCtrl::Rows() const
{
    // Rounds up: 32 cells give 4 rows, and 37 give 5 with a partly filled last row.
    return (CellCount() + kColumns - 1) / kColumns;
}

void CSelSvCtrl::SetDeselected(quint64 mask)
{
    if (mask == deselected_)
        return;
    deselected_ = mask;
    update();
    Q_EMIT DeselectedChanged(deselected_);
}

void CSelSvCtrl::SetAvailable(quint64 mask)
{
    available_ = mask;
    update();
}

void CSelSvCtrl::SetLegendShown(bool shown)
{
    legendShown_ = shown;
    updateGeometry();
    update();
}

void CSelSvCtrl::Toggle(int index)
{
    // XOR flips the one bit. Callers pass only indices from CellAt or focusCell_, which are
    // already in range.
    SetDeselected(deselected_ ^ Bit(index));
}

void CSelSvCtrl::MoveFocus(int index)
{
    // The clamp makes Left on the first cell and Right on the last cell stay where they are.
    focusCell_ = std::clamp(index, 0, CellCount() - 1);
    update();
}

int CSelSvCtrl::LegendHeight() const
{
    return legendShown_ ? SvLegendHeight(fontMetrics()) : 0;
}

QSize CSelSvCtrl::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int height = kCellLines * metrics.height();
    // A cell is at least square and wide enough for three two-digit numbers. The kGap per cell
    // leaves room for the focus frame.
    const int width = std::max(height, kCellWidthNumbers * metrics.horizontalAdvance(QStringLiteral("32")));
    return {kColumns * (width + kGap), Rows() * (height + kGap) + LegendHeight()};
}

QSize CSelSvCtrl::minimumSizeHint() const
{
    const int side = kMinimumCellLines * fontMetrics().height() + kGap;
    return {kColumns * side, Rows() * side + LegendHeight()};
}

QRect CSelSvCtrl::GridRect() const
{
    return rect().adjusted(0, 0, 0, -LegendHeight());
}

QRect CSelSvCtrl::CellRect(int index) const
{
    const QRect grid = GridRect();
    const int rows = Rows();
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Edges come from products divided afterwards, so the rounding spreads over the cells and the
    // last column ends at the grid's edge. For example, at width 400 column 3 spans 150..199 and,
    // after the half-gap inset, 152..197.
    const int left = grid.left() + column * grid.width() / kColumns;
    const int right = grid.left() + (column + 1) * grid.width() / kColumns;
    const int top = grid.top() + row * grid.height() / rows;
    const int bottom = grid.top() + (row + 1) * grid.height() / rows;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))
        .adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
}

int CSelSvCtrl::CellAt(QPoint point) const
{
    // The gaps belong to no cell, so a point in a gap or in the legend gives -1.
    for (int index = 0; index < CellCount(); ++index) {
        if (CellRect(index).contains(point))
            return index;
    }
    return -1;
}

QString CSelSvCtrl::CellText(int index) const
{
    // A cell can be both without an almanac and deselected, and then it lists both states. It
    // counts as "used" only when it is neither.
    const bool deselected = (deselected_ & Bit(index)) != 0;
    const bool available = (available_ & Bit(index)) != 0;
    QStringList states;
    if (!available)
        states << SvNoAlmanacText();
    if (deselected)
        states << SvDeselectedText();
    if (available && !deselected)
        states << SvUsedText();
    const QString state = states.join(QString::fromLatin1(kStateSeparator));
    // GPS cells keep the "PRN n" wording; other systems put their name first.
    if (system_ == GnssSystem::Gps)
        return QCoreApplication::translate("CSelSvCtrl", kCellTextFormat).arg(index + 1).arg(state);
    return QCoreApplication::translate("CSelSvCtrl", kSystemCellTextFormat)
        .arg(QString::fromLatin1(SystemName(system_)))
        .arg(index + 1)
        .arg(state);
}

bool CSelSvCtrl::event(QEvent* event)
{
    // Returning true stops the default tool tip. Passing the cell rectangle hides the tip once the
    // pointer leaves that cell.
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
    // A click in a gap or on the legend toggles nothing and leaves the focus cell unchanged.
    const int index = CellAt(event->position().toPoint());
    if (index < 0)
        return;
    // The focus moves first, so the frame ends up around the cell just toggled.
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
        // Up and Down act only when the target cell exists. For example, Down from cell 30 of 32
        // does nothing, while Left and Right run across row ends.
        if (focusCell_ >= kColumns)
            MoveFocus(focusCell_ - kColumns);
        break;
    case Qt::Key_Down:
        if (focusCell_ + kColumns < CellCount())
            MoveFocus(focusCell_ + kColumns);
        break;
    case Qt::Key_Home:
        MoveFocus(0);
        break;
    case Qt::Key_End:
        MoveFocus(CellCount() - 1);
        break;
    case Qt::Key_Space:
        Toggle(focusCell_);
        break;
    default:
        // Enter, Escape and the rest belong to the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the keys handled above are accepted; the rest propagate to the dialog.
    event->accept();
}

void CSelSvCtrl::focusInEvent(QFocusEvent* event)
{
    // The focus frame is drawn only while the widget has focus, so gaining or losing focus must
    // repaint.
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
    for (int index = 0; index < CellCount(); ++index) {
        const SvCellLook look{(deselected_ & Bit(index)) != 0, (available_ & Bit(index)) != 0};
        PaintSvCell(painter, palette(), CellRect(index), look, QString::number(index + 1));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), kFocusFrameWidth));
        painter.setBrush(Qt::NoBrush);
        const int outside = kGap / 2;
        // The rectangle grows 1 px into the gap on each side, and the 2 px pen centred on it stays
        // within the 4 px gap.
        painter.drawRect(CellRect(focusCell_).adjusted(-outside + 1, -outside + 1, outside - 1, outside - 1));
    }
    if (legendShown_)
        PaintSvLegend(painter, palette(), QPoint(0, GridRect().bottom() + 1));
}
