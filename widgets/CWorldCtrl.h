#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <optional>

class QPainter;

// A world map in plate carrée on which the dialog shows the site and the user picks a position.
// The wheel zooms about the cursor, a drag pans, a click picks; arrows pan and +/- zoom. Positions
// cross the interface in arc minutes, north and east positive.
class CWorldCtrl : public QWidget
{
    Q_OBJECT

  public:
    static constexpr double kMaxZoom = 64;

    explicit CWorldCtrl(QWidget* parent = nullptr);

    // The dialog shows the site marker once it has set up the map.
    bool SiteMarkerShown() const { return siteMarkerShown_; }
    void ShowSiteMarker(bool shown);
    // Where the marker stands, in arc minutes.
    long SiteLatitude() const { return siteLatitude_; }
    long SiteLongitude() const { return siteLongitude_; }
    // Moves the marker to the site and the view onto it when it lies outside.
    void ShowSite(long latMinutes, long lonMinutes);
    // The last position picked, to the nearest arc minute.
    long PickedLatitude() const { return pickedLatitude_; }
    long PickedLongitude() const { return pickedLongitude_; }

    // 1 when the whole world fits the widget.
    double Zoom() const { return zoom_; }
    // The position under a widget point as (longitude, latitude) in degrees; nothing off the world.
    std::optional<QPointF> PositionAt(QPointF pixel) const;
    // The widget point of a position given as (longitude, latitude) in degrees.
    QPointF PixelOf(QPointF lonLat) const;
    // The position under the mouse as the latitude and longitude fields write it; empty off the map.
    QString ReadOut() const;

    // Draws the whole map as the widget shows it.
    void Paint(QPainter& painter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void Picked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Pixels per degree at the current zoom.
    double Scale() const;
    // Degrees to widget pixels, y pointing down.
    QTransform MapTransform() const;
    QRectF WorldRect() const;
    // Zooms by `factor` keeping the position under `anchor` where it is (as far as the clamp lets).
    void ZoomAbout(QPointF anchor, double factor);
    void PanByPixels(QPointF delta);
    // Keeps the view on the world: a view wider than the world is centred on it.
    void ClampCentre();
    void Pick(QPointF pixel);
    void PaintMapLayer(QPainter& painter) const;
    void PaintLand(QPainter& painter) const;
    void PaintGraticule(QPainter& painter) const;
    void PaintSite(QPainter& painter) const;
    void PaintReadOut(QPainter& painter) const;

    bool siteMarkerShown_ = false;
    long siteLatitude_ = 0;
    long siteLongitude_ = 0;
    long pickedLatitude_ = 0;
    long pickedLongitude_ = 0;
    double zoom_ = 1;
    QPointF centre_; // (longitude, latitude) in degrees
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
    std::optional<QPointF> hoverAt_;

    // What the cached picture of the land and graticule was drawn for.
    struct LayerKey {
        QSize size;
        qreal ratio = 0;
        double zoom = 0;
        QPointF centre;
        QRgb window = 0;
        bool operator==(const LayerKey&) const = default;
    };
    mutable QImage layer_;
    mutable LayerKey layerKey_;
};
