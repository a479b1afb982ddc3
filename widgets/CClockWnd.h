#pragma once

#include <QLine>
#include <QPolygon>
#include <QString>
#include <QWidget>

// An analogue clock beside a time-of-day field: display only, sized by the font's letter "M".
class CClockWnd : public QWidget
{
    Q_OBJECT

  public:
    explicit CClockWnd(QWidget* parent = nullptr);

    // Stores the time (seconds since midnight) and redraws the hands at once; the same time draws
    // nothing.
    void SetTime(double time);
    double Time() const { return time_; }

    // The hands and the morning marker for the stored time in the current size and font.
    QPolygon HourHand() const;
    QPolygon MinuteHand() const;
    QLine SecondHand() const;
    QString Marker() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A hand's outline: tip at `tip` along the hand, the sides `side` across, the tail `tail` behind.
    QPolygon Hand(double angle, int tip, int side, int tail) const;
    // The part that moves: the disc under the hands and the marker's corner.
    QRegion MovingPart() const;
    void PaintFace(QPainter& painter) const;
    void PaintHands(QPainter& painter) const;
    int Radius() const;

    double time_ = 0;
};
