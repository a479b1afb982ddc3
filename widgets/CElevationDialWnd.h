#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The elevation mask as a cut through a circle, a satellite at each end of the cut and the sky
// below it hatched: display only, sized by the font's letter "M".
class CElevationDialWnd : public QWidget
{
    Q_OBJECT

  public:
    explicit CElevationDialWnd(QWidget* parent = nullptr);

    // Stores the elevation (degrees) and redraws the cut at once; the same elevation draws nothing.
    void SetElevation(double elevation);
    double Elevation() const { return elevation_; }

    // The square the circle fills and the cut's right (A) and left (B) ends.
    QRect DialSquare() const;
    QPoint EndA() const;
    QPoint EndB() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRegion MovingPart() const;
    void PaintCut(QPainter& painter) const;
    void PaintSatellite(QPainter& painter, QPoint centre) const;
    // Hundredths of a millimetre in device pixels.
    int FromHimetric(int units) const;

    double elevation_ = 0;
};
