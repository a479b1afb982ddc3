#include "widgets/SvCellPaint.h"

#include "platform/TextContext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <array>

namespace
{

// The legend's words keep the grid's translation context.
constexpr const char* kContext = "CSelSvCtrl";
constexpr const char* kLegendUsed = QT_TRANSLATE_NOOP("CSelSvCtrl", "Used");
constexpr const char* kLegendDeselected = QT_TRANSLATE_NOOP("CSelSvCtrl", "Deselected");
constexpr const char* kLegendNoAlmanac = QT_TRANSLATE_NOOP("CSelSvCtrl", "No almanac");

constexpr int kLegendMargin = 4;
constexpr int kLegendSpacing = 16;
// The first swatch keeps clear of the edge as the grid's first cell does.
constexpr int kLegendIndent = 2;
// The check of a used cell fills this part of the cell's smaller side, in its top-right corner.
constexpr int kCheckFraction = 4;
constexpr int kCheckInset = 3;
const QColor kUsedFill(0x1f, 0x5f, 0xa8);
const QColor kUsedText(Qt::white);

struct LegendEntry {
    SvCellLook look;
    const char* text;
};
constexpr std::array<LegendEntry, 3> kLegendEntries = {{
    {{false, true}, kLegendUsed},
    {{true, true}, kLegendDeselected},
    {{false, false}, kLegendNoAlmanac},
}};

// A check mark inside `box`: a short stroke down to the bottom third, a long one up to the right.
QPainterPath CheckMark(const QRectF& box)
{
    QPainterPath path;
    path.moveTo(box.left(), box.center().y());
    path.lineTo(box.left() + box.width() / 3, box.bottom());
    path.lineTo(box.right(), box.top());
    return path;
}

constexpr TextContext Translated(kContext);

} // namespace

QString SvUsedText()
{
    return Translated(kLegendUsed);
}

QString SvDeselectedText()
{
    return Translated(kLegendDeselected);
}

QString SvNoAlmanacText()
{
    return Translated(kLegendNoAlmanac);
}

void PaintSvCell(QPainter& painter, const QPalette& palette, const QRect& cell, SvCellLook look,
                 const QString& label)
{
    const bool used = look.available && !look.deselected;
    const QColor text = palette.color(QPalette::Text);
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor dots = palette.color(QPalette::Dark);

    // Fill and outline: solid blue when used, hollow otherwise; a dotted outline without an almanac.
    painter.setBrush(used ? kUsedFill : palette.color(look.available ? QPalette::Base : QPalette::Window));
    QPen outline(used ? kUsedFill : (look.available ? text : dots));
    outline.setStyle(look.available ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(outline);
    painter.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));

    if (look.deselected) {
        painter.setPen(QPen(look.available ? text : grey, 1));
        painter.drawLine(cell.topLeft(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.topRight());
    }
    const int side = label.isEmpty() ? std::min(cell.width(), cell.height()) / 2
                                     : std::min(cell.width(), cell.height()) / kCheckFraction;
    QFont bold = painter.font();
    bold.setBold(true);
    // A cell too narrow for its number and the check beside it keeps the number; the fill still says
    // "used".
    const bool roomForCheck =
        label.isEmpty() ||
        QFontMetrics(bold).horizontalAdvance(label) + 2 * (side + kCheckInset) <= cell.width();
    if (used && roomForCheck) {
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
    const QFont plain = painter.font();
    QFont font = plain;
    font.setBold(used);
    painter.setFont(font);
    const QRect textBox =
        painter.fontMetrics().boundingRect(cell, Qt::AlignCenter, label).adjusted(-2, 0, 2, 0);
    if (look.deselected)
        painter.fillRect(textBox, palette.color(look.available ? QPalette::Base : QPalette::Window));
    painter.setPen(used ? kUsedText : (look.available ? text : grey));
    painter.drawText(cell, Qt::AlignCenter, label);
    painter.setFont(plain);
}

int SvLegendHeight(const QFontMetrics& metrics)
{
    return metrics.height() + 2 * kLegendMargin;
}

int SvLegendWidth(const QFontMetrics& metrics)
{
    int width = kLegendIndent;
    for (const LegendEntry& entry : kLegendEntries)
        width += metrics.height() + kLegendMargin + metrics.horizontalAdvance(Translated(entry.text)) +
                 kLegendSpacing;
    return width - kLegendSpacing;
}

void PaintSvLegend(QPainter& painter, const QPalette& palette, QPoint topLeft)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int side = metrics.height();
    int x = topLeft.x() + kLegendIndent;
    const int y = topLeft.y() + kLegendMargin;
    for (const LegendEntry& entry : kLegendEntries) {
        PaintSvCell(painter, palette, QRect(x, y, side, side), entry.look, QString());
        x += side + kLegendMargin;
        const QString text = Translated(entry.text);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text), side), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        x += metrics.horizontalAdvance(text) + kLegendSpacing;
    }
}
