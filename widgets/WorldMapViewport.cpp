/*
 * Maps between degrees and pixels through a single affine transform built from Scale, the centre
 * and the size. PositionAt inverts that transform, and PixelOf and Shows apply it directly. Every
 * call that changes the size, zoom or centre ends in ClampCentre.
 */
#include "widgets/WorldMapViewport.h"

#include <algorithm>
#include <cmath>

void WorldMapViewport::SetSize(QSize size)
{
    size_ = size;
    ClampCentre();
}

double WorldMapViewport::Scale() const
{
    // The smaller ratio lets the whole world fit at zoom 1. For 800x300, min(800/360, 300/180)
    // gives about 1.67 pixels per degree. An empty size gives 0.
    return std::min(size_.width() / (2 * kMaxLongitude), size_.height() / (2 * kMaxLatitude)) * zoom_;
}

QTransform WorldMapViewport::ToPixels() const
{
    const double k = Scale();
    // The y scale is negative because latitude grows upward while pixels grow downward.
    return {k, 0, 0, -k, size_.width() / 2.0 - centre_.x() * k, size_.height() / 2.0 + centre_.y() * k};
}

QRectF WorldMapViewport::WorldRect() const
{
    return ToPixels().mapRect(QRectF(-kMaxLongitude, -kMaxLatitude, 2 * kMaxLongitude, 2 * kMaxLatitude));
}

std::optional<QPointF> WorldMapViewport::PositionAt(QPointF pixel) const
{
    // A zero scale would make the transform non-invertible.
    if (Scale() <= 0)
        return std::nullopt;
    const QPointF position = ToPixels().inverted().map(pixel);
    if (std::abs(position.x()) > kMaxLongitude || std::abs(position.y()) > kMaxLatitude)
        return std::nullopt;
    return position;
}

QPointF WorldMapViewport::PixelOf(QPointF lonLat) const
{
    return ToPixels().map(lonLat);
}

bool WorldMapViewport::Shows(QPointF lonLat) const
{
    return QRectF(QPointF(), QSizeF(size_)).contains(PixelOf(lonLat));
}

void WorldMapViewport::ZoomAbout(QPointF anchor, double factor)
{
    // This is the anchor's position under the old zoom, taken before zoom_ changes.
    const QPointF before = ToPixels().inverted().map(anchor);
    zoom_ = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
    // Move the centre so that `before` comes back under the anchor.
    const double k = Scale();
    if (k > 0)
        centre_ = QPointF(before.x() - (anchor.x() - size_.width() / 2.0) / k,
                          before.y() + (anchor.y() - size_.height() / 2.0) / k);
    ClampCentre();
}

void WorldMapViewport::PanByPixels(QPointF delta)
{
    const double k = Scale();
    if (k <= 0)
        return;
    // Pixel y points down, so a downward drag raises the centre's latitude.
    centre_ -= QPointF(delta.x() / k, -delta.y() / k);
    ClampCentre();
}

void WorldMapViewport::CentreOn(QPointF lonLat)
{
    centre_ = lonLat;
    ClampCentre();
}

void WorldMapViewport::ClampCentre()
{
    const double k = Scale();
    if (k <= 0)
        return;
    const auto clamp = [](double value, double halfView, double halfWorld) {
        // The halves are in degrees. For example, with a half-view of 90 and a half-world of 180,
        // the value is clamped to [-90, 90].
        return halfView >= halfWorld ? 0.0 : std::clamp(value, halfView - halfWorld, halfWorld - halfView);
    };
    centre_ = QPointF(clamp(centre_.x(), size_.width() / (2 * k), kMaxLongitude),
                      clamp(centre_.y(), size_.height() / (2 * k), kMaxLatitude));
}
