#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <optional>

// What part of the world a map of a given size shows, in plate carrée: the zoom, the centre and the
// mapping between positions, given as (longitude, latitude) in degrees, and pixels, y pointing down.
// The view never leaves the world: a view wider than the world is centred on it.
class WorldMapViewport
{
  public:
    static constexpr double kMaxZoom = 64;
    // The world's edges, in degrees either side of the centre of the map.
    static constexpr double kMaxLongitude = 180;
    static constexpr double kMaxLatitude = 90;

    QSize Size() const { return size_; }
    void SetSize(QSize size);
    // 1 when the whole world fits the size.
    double Zoom() const { return zoom_; }
    QPointF Centre() const { return centre_; }

    // Pixels per degree.
    double Scale() const;
    // Degrees to pixels.
    QTransform ToPixels() const;
    // Where the world lies in pixels, partly outside the view when zoomed in.
    QRectF WorldRect() const;
    // The position under a pixel; nothing off the world.
    std::optional<QPointF> PositionAt(QPointF pixel) const;
    QPointF PixelOf(QPointF lonLat) const;
    bool Shows(QPointF lonLat) const;

    // Zooms by `factor` keeping the position under `anchor` where it is (as far as the view can
    // stay on the world).
    void ZoomAbout(QPointF anchor, double factor);
    // Moves the map by `delta` pixels, as a drag does.
    void PanByPixels(QPointF delta);
    void CentreOn(QPointF lonLat);

    bool operator==(const WorldMapViewport&) const = default;

  private:
    void ClampCentre();

    QSize size_{0, 0};
    double zoom_ = 1;
    QPointF centre_;
};
