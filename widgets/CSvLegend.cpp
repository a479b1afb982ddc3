/*
 * Shows the satellite cell legend, painted from its top-left corner by the shared cell-painting
 * helpers and sized from the widget's font, at a fixed height.
 */
#include "widgets/CSvLegend.h"

#include "widgets/SvCellPaint.h"

#include <QPainter>

CSvLegend::CSvLegend(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSize CSvLegend::sizeHint() const
{
    return {SvLegendWidth(fontMetrics()), SvLegendHeight(fontMetrics())};
}

void CSvLegend::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSvLegend(painter, palette(), QPoint(0, 0));
}
