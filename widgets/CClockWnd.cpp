/*
 * Draws an analogue clock face and its hands for a time of day held in seconds. Hands and marks
 * are sized from the widget's smaller side and from the width and height of the font's "M".
 * Setting a new time repaints only the disc under the hands and the marker's corner, so the rest
 * of the face stays as last painted.
 */
#include "widgets/CClockWnd.h"
#include "base/AngleUnits.h"

#include <QLocale>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace
{

// Twelve hour marks 30° apart, each followed by four minute marks at 6° steps.
constexpr int kHourStepDegrees = 30;
constexpr int kMinuteStepDegrees = 6;
constexpr int kMinuteMarksPerHour = 4;
constexpr int kFullTurnDegrees = 360;
constexpr int kMarkDivisor = 8;
// Hand angles per second: one turn in 12 hours, in an hour, in a minute.
constexpr double kHourHandRate = 0.00014544410433286082;
// Example: 10800 s (3:00) turns the hour hand by 10800 × 0.000145444 ≈ π/2, pointing at 3, and the
// minute hand by 6π, back at 12.
constexpr double kMinuteHandRate = 0.0017453292519943298;
constexpr double kSecondHandRate = 0.1047197551196598;
constexpr double kMorningStart = 3600;
constexpr double kMorningEnd = 46800;
// The disc redrawn under the hands reaches this far beyond R - w/2.
constexpr int kDiscMargin = 2;

// The point at distance `length` along the direction (dx, dy) of rounded length d.
QPoint Along(QPoint from, QPoint direction, int d, int length)
{
    // Integer division truncates toward zero: direction (0, -50) with d 50 and length 40 gives
    // from + (0, -40).
    return from + QPoint(length * direction.x() / d, length * direction.y() / d);
}

// The rounded point at `radius` and `angle` (clockwise from 12 o'clock), relative to the centre.
QPoint OnCircle(int radius, double angle)
{
    // Screen y grows downward, so the cosine is negated: angle 0 points straight up.
    return {static_cast<int>(std::lround(radius * std::sin(angle))),
            -static_cast<int>(std::lround(radius * std::cos(angle)))};
}

} // namespace

CClockWnd::CClockWnd(QWidget* parent) : QWidget(parent) {}

void CClockWnd::SetTime(double time)
{
    if (time == time_)
        return;
    time_ = time;
    // repaint paints at once rather than queuing, and only inside the moving region.
    repaint(MovingPart());
}

int CClockWnd::Radius() const
{
    return std::min(width(), height()) / 2;
}

QRegion CClockWnd::MovingPart() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // The disc reaches the minute and second hands' tips at R - w/2, plus the margin.
    const int disc = Radius() - w / 2 + kDiscMargin;
    const QPoint centre = rect().center();
    // Both the am and the pm text boxes join the region, so a switch of marker clears the longer
    // one.
    const QRect marker = fontMetrics().boundingRect(rect(), Qt::AlignRight | Qt::AlignTop, locale().amText());
    return QRegion(QRect(centre - QPoint(disc, disc), centre + QPoint(disc, disc)), QRegion::Ellipse)
        .united(marker.united(
            fontMetrics().boundingRect(rect(), Qt::AlignRight | Qt::AlignTop, locale().pmText())));
}

QPolygon CClockWnd::Hand(double angle, int tip, int side, int tail) const
{
    const QPoint centre = rect().center();
    const QPoint direction = OnCircle(Radius(), angle);
    const int d = static_cast<int>(std::lround(std::hypot(direction.x(), direction.y())));
    // A widget too small for a radius gives d 0, and the hand collapses to the centre instead of
    // dividing by zero.
    if (d == 0)
        return QPolygon({centre});
    const QPoint across(-direction.y(), direction.x());
    return QPolygon({Along(centre, direction, d, tip), Along(centre, across, d, side),
                     Along(centre, direction, d, -tail), Along(centre, across, d, -side)});
}

QPolygon CClockWnd::HourHand() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int h = fontMetrics().height();
    // Example with w 10, h 16 and R 50: the hour hand reaches 34, is 6 wide on each side and has a
    // tail of 10; the minute hand gets 45, 5 and 16.
    return Hand(time_ * kHourHandRate, Radius() - h, 2 * w / 3, w);
}

QPolygon CClockWnd::MinuteHand() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int h = fontMetrics().height();
    return Hand(time_ * kMinuteHandRate, Radius() - w / 2, w / 2, h);
}

QLine CClockWnd::SecondHand() const
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const QPoint centre = rect().center();
    const QPoint direction = OnCircle(Radius(), time_ * kSecondHandRate);
    const int d = static_cast<int>(std::lround(std::hypot(direction.x(), direction.y())));
    if (d == 0)
        return {centre, centre};
    return {centre, Along(centre, direction, d, Radius() - w / 2)};
}

// Thus 1800 s, half past midnight, shows the pm text, as does 46800 s.
QString CClockWnd::Marker() const
{
    // Morning runs from 1:00, not 0:00, to before 13:00; the marker is written as the language of the
    // texts writes it.
    return time_ >= kMorningStart && time_ < kMorningEnd ? locale().amText() : locale().pmText();
}

void CClockWnd::paintEvent(QPaintEvent* /*event*/)
{
    // Qt clips to the region asked for, so a new time redraws only the moving part.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    PaintFace(painter);
    PaintHands(painter);
}

void CClockWnd::PaintFace(QPainter& painter) const
{
    // Marks are squares 2s wide, where s is an eighth of the M's width and never below 1 pixel.
    const int s = std::max(fontMetrics().horizontalAdvance(QLatin1Char('M')) / kMarkDivisor, 1);
    const QPoint centre = rect().center();
    const auto mark = [&](int degrees, const QColor& colour) {
        const QPoint at = centre + OnCircle(Radius(), degrees * kRadiansPerDegree);
        painter.fillRect(QRect(at - QPoint(s, s), at + QPoint(s, s)), colour);
    };
    for (int hour = 0; hour < kFullTurnDegrees; hour += kHourStepDegrees) {
        mark(hour, palette().color(QPalette::ButtonText));
        for (int minute = 1; minute <= kMinuteMarksPerHour; ++minute)
            mark(hour + minute * kMinuteStepDegrees, palette().color(QPalette::Dark));
    }
}

void CClockWnd::PaintHands(QPainter& painter) const
{
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawPolygon(HourHand());
    painter.drawPolygon(MinuteHand());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(SecondHand());

    painter.setPen(palette().color(QPalette::ButtonText));
    // An opaque background lets the marker cover the previous one.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().color(QPalette::Button));
    painter.drawText(rect(), Qt::AlignRight | Qt::AlignTop, Marker());
}
