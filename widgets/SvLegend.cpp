/*
 * Draws the shared legend from the widget's top-left corner, asking for the size of the legend's
 * single line.
 */
#include "widgets/SvLegend.h"

#include "widgets/SvCellPaint.h"

#include <QPainter>

SvLegend::SvLegend(QWidget* parent) : QWidget(parent)
{
    // The height is fixed. The width may grow, but never below the hint, because the header
    // returns the hint as the minimum too.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSize SvLegend::sizeHint() const
{
    return {SvLegendWidth(fontMetrics()), SvLegendHeight(fontMetrics())};
}

void SvLegend::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSvLegend(painter, palette(), QPoint(0, 0));
}
