/*
 * Draws the elevation mask as a cut across a circle, with the sky above the cut outlined, the sky
 * below hatched red and a small satellite at each end of the cut. Every geometry value is
 * recomputed from the widget's size and the font's "M", so only the elevation is stored.
 * SetElevation repaints just a disc around the circle, and paintEvent relies on Qt clipping to
 * that region.
 */
#include "widgets/CElevationDialWnd.h"
#include "base/AngleUnits.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kHalfTurnDegrees = 180;
// QPainter measures arcs in sixteenths of a degree.
constexpr int kArcUnitsPerDegree = 16;
constexpr int kHimetricPerInch = 2540;
constexpr int kSatelliteSize = 300; // 40 x 7.5 hundredths of a millimetre
constexpr int kOutlineWidth = 50;
constexpr int kPanelStrokes = 4;
constexpr int kPanelParts = 5;
const QColor kMaskColour(192, 0, 0);
// The disc redrawn under the cut reaches this far beyond R - w/2.
constexpr int kDiscMargin = 1;

} // namespace

CElevationDialWnd::CElevationDialWnd(QWidget* parent) : QWidget(parent) {}

void CElevationDialWnd::SetElevation(double elevation)
{
    if (elevation == elevation_)
        return;
    elevation_ = elevation;
    repaint(MovingPart());
}

QRect CElevationDialWnd::DialSquare() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const QRect inner = rect().adjusted(2 * w, 2 * w, -2 * w, -2 * w);
    // The circle keeps two "M" widths clear on every side; a widget too small for that gives side
    // 0 rather than a negative one.
    const int side = std::max(std::min(inner.width(), inner.height()), 0);
    QRect square(0, 0, side, side);
    square.moveCenter(inner.center());
    return square;
}

QPoint CElevationDialWnd::EndA() const
{
    const QRect square = DialSquare();
    const int r = square.width() / 2;
    const double e = elevation_ * kRadiansPerDegree;
    // The y offset is negated because screen y grows downward: at 30° with r 50, A lies 43 right
    // of and 25 above the centre.
    return square.center() + QPoint(static_cast<int>(r * std::cos(e)), -static_cast<int>(r * std::sin(e)));
}

QPoint CElevationDialWnd::EndB() const
{
    const QPoint a = EndA();
    return {2 * DialSquare().center().x() - a.x(), a.y()};
}

int CElevationDialWnd::FromHimetric(int units) const
{
    // Integer division truncates: 300 units at 96 dpi give 28800 / 2540 = 11 pixels.
    return units * logicalDpiX() / kHimetricPerInch;
}

QRegion CElevationDialWnd::MovingPart() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // The disc's radius exceeds the circle's (half the smaller side less two "M" widths) by about
    // 1.5 "M" widths plus kDiscMargin.
    const int disc = std::min(width(), height()) / 2 - w / 2 + kDiscMargin;
    const QPoint centre = rect().center();
    return {QRect(centre - QPoint(disc, disc), centre + QPoint(disc, disc)), QRegion::Ellipse};
}

void CElevationDialWnd::paintEvent(QPaintEvent* /*event*/)
{
    // Qt clips to the region asked for, so a new elevation redraws only the disc.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    PaintCut(painter);
}

void CElevationDialWnd::PaintCut(QPainter& painter) const
{
    const QRect square = DialSquare();
    const int e = static_cast<int>(std::lround(elevation_ * kArcUnitsPerDegree));
    // At 10°, e is 160, so the arc runs from 160 over 2560 (10° to 170°) and the pie from 2720
    // over 3200 back to 370°, i.e. 10°; together they close the circle.
    const int half = kHalfTurnDegrees * kArcUnitsPerDegree;
    painter.setPen(palette().color(QPalette::WindowText));
    // The sky above the cut: the arc from A counter-clockwise to B.
    painter.drawArc(square, e, half - 2 * e);
    // The masked sky: the pie from B counter-clockwise to A.
    painter.setBrush(QBrush(kMaskColour, Qt::BDiagPattern));
    painter.drawPie(square, half - e, half + 2 * e);

    painter.setBrush(palette().color(QPalette::Base));
    PaintSatellite(painter, EndA());
    PaintSatellite(painter, EndB());
}

void CElevationDialWnd::PaintSatellite(QPainter& painter, QPoint centre) const
{
    const int size = std::max(FromHimetric(kSatelliteSize), 1);
    painter.setPen(QPen(Qt::black, FromHimetric(kOutlineWidth)));
    QRect body(0, 0, size, size);
    body.moveCenter(centre);
    painter.drawEllipse(body);

    // Each wing is the body narrowed by a quarter of its size on each side and stretched by an
    // eighth above and below, then shifted one body width sideways; size 11 gives a 7 by 13 wing.
    const QRect panel = body.adjusted(size / 4, -size / 8, -size / 4, size / 8);
    for (const int side : {-1, 1}) {
        const QRect wing = panel.translated(side * size, 0);
        const QPoint edge(side < 0 ? body.left() : body.right(), centre.y());
        const QPoint joint(side < 0 ? wing.right() : wing.left(), centre.y());
        painter.setPen(QPen(Qt::black, FromHimetric(kOutlineWidth)));
        painter.drawLine(edge, joint);
        painter.drawRect(wing);
        painter.setPen(QPen(Qt::black, 1));
        for (int stroke = 1; stroke <= kPanelStrokes; ++stroke) {
            const int y = wing.top() + stroke * wing.height() / kPanelParts;
            painter.drawLine(wing.left(), y, wing.right(), y);
        }
    }
}
