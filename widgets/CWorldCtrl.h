#pragma once

#include "widgets/WorldMapViewport.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// A world map in plate carrée on which the dialog shows the site and the user picks a position.
// The wheel zooms about the cursor, a drag pans, a click picks; arrows pan and +/- zoom. Positions
// cross the interface in arc minutes, north and east positive. The view and the drawing are
// WorldMapViewport's and WorldMapPainter's; the widget turns input into calls on them.
class CWorldCtrl : public QWidget
{
    Q_OBJECT

  public:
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
    double Zoom() const { return Viewport().Zoom(); }
    // The position under a widget point as (longitude, latitude) in degrees; nothing off the world.
    std::optional<QPointF> PositionAt(QPointF pixel) const { return Viewport().PositionAt(pixel); }
    // The widget point of a position given as (longitude, latitude) in degrees.
    QPointF PixelOf(QPointF lonLat) const { return Viewport().PixelOf(lonLat); }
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The viewport at the widget's present size. A hidden widget is resized without a resize event,
    // so the size is taken here rather than in resizeEvent().
    WorldMapViewport& Viewport() const;
    void ZoomAbout(QPointF anchor, double factor);
    void PanByPixels(QPointF delta);
    void Pick(QPointF pixel);

    bool siteMarkerShown_ = false;
    long siteLatitude_ = 0;
    long siteLongitude_ = 0;
    long pickedLatitude_ = 0;
    long pickedLongitude_ = 0;
    mutable WorldMapViewport viewport_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
    std::optional<QPointF> hoverAt_;

    // What the cached picture of the land and graticule was drawn for.
    struct LayerKey {
        WorldMapViewport viewport;
        qreal ratio = 0;
        QRgb window = 0;
        bool operator==(const LayerKey&) const = default;
    };
    mutable QImage layer_;
    mutable LayerKey layerKey_;
};
