/*
 * Turns mouse, wheel and key input into zoom, pan and pick calls on the map's viewport, and paints
 * the map. The land and graticule come from a cached picture, and the site marker, the read-out
 * and a focus frame are drawn over it on every paint. Positions are in arc minutes at the
 * interface and in degrees inside, converted by the helpers below. A left press starts a possible
 * drag; movement past the drag distance pans, and a release without a drag picks and emits Picked.
 */
#include "widgets/CWorldCtrl.h"
#include "base/AngleUnits.h"

#include "fields/FieldKinds.h"
#include "fields/FormatFieldValue.h"
#include "widgets/WorldMapPainter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <string>

namespace
{

// Example: 51.4999° gives 3089.994, which ToMinutes rounds to 3090 minutes.
constexpr double kMinutesPerDegree = 60;

constexpr double kWheelStepFactor = 1.25;
constexpr double kWheelStepAngle = 120; // eighths of a degree in one notch
constexpr double kKeyZoomFactor = 2;
constexpr double kKeyPanShare = 0.125; // of the widget's width or height per arrow key

long ToMinutes(double degrees)
{
    return std::lround(degrees * kMinutesPerDegree);
}

// Returns x as longitude and y as latitude, the order PositionAt and the painter use: (3090, -60)
// gives (-1, 51.5).
QPointF ToDegrees(long latMinutes, long lonMinutes)
{
    return {lonMinutes / kMinutesPerDegree, latMinutes / kMinutesPerDegree};
}

// FormatFieldValue is given radians; the kind chooses the latitude or longitude format.
QString FieldText(double degrees, FieldKind kind)
{
    std::string text;
    return QString::fromStdString(
        FormatFieldValue(degrees * kRadiansPerDegree, static_cast<int>(kind), text));
}

} // namespace

CWorldCtrl::CWorldCtrl(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets the arrows and +/- reach keyPressEvent, and mouse tracking keeps the
    // read-out following the mouse with no button held. The paint covers the whole widget with the
    // layer image.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CWorldCtrl::ShowSiteMarker(bool shown)
{
    siteMarkerShown_ = shown;
    update();
}

void CWorldCtrl::ShowSite(long latMinutes, long lonMinutes)
{
    siteLatitude_ = latMinutes;
    siteLongitude_ = lonMinutes;
    const QPointF site = ToDegrees(latMinutes, lonMinutes);
    // The view moves only when the site falls outside it, so a zoom or pan the user made is kept
    // for a site already in view.
    if (!Viewport().Shows(site))
        Viewport().CentreOn(site);
    update();
}

WorldMapViewport& CWorldCtrl::Viewport() const
{
    viewport_.SetSize(size());
    return viewport_;
}

QString CWorldCtrl::ReadOut() const
{
    // With no hover point the read-out is empty.
    const std::optional<QPointF> position = hoverAt_ ? PositionAt(*hoverAt_) : std::nullopt;
    if (!position)
        return {};
    return FieldText(position->y(), FieldKind::Lat) + QStringLiteral("   ") +
           FieldText(position->x(), FieldKind::Long);
}

void CWorldCtrl::ZoomAbout(QPointF anchor, double factor)
{
    Viewport().ZoomAbout(anchor, factor);
    update();
}

void CWorldCtrl::PanByPixels(QPointF delta)
{
    Viewport().PanByPixels(delta);
    update();
}

void CWorldCtrl::Pick(QPointF pixel)
{
    const std::optional<QPointF> position = PositionAt(pixel);
    // A click off the world sets nothing and emits no signal.
    if (!position)
        return;
    pickedLatitude_ = ToMinutes(position->y());
    pickedLongitude_ = ToMinutes(position->x());
    Q_EMIT Picked();
}

void CWorldCtrl::Paint(QPainter& painter) const
{
    const WorldMapViewport& viewport = Viewport();
    const WorldMapPainter map(viewport, palette(), font());
    // The land and the graticule change only with the view; the marker and the read-out, which
    // follow the mouse, are drawn over a picture of them.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The layer is redrawn whenever the viewport (its size, zoom or pan), the pixel ratio or the
    // window colour differs from the cached key.
    const LayerKey key{viewport, ratio, palette().color(QPalette::Window).rgba()};
    if (layer_.isNull() || !(key == layerKey_)) {
        // The image is sized in device pixels, e.g. 480×240 at ratio 2 gives 960×480. Its pixel
        // ratio makes it draw at the widget's logical size.
        layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        QPainter layerPainter(&layer_);
        map.PaintLayer(layerPainter);
        layerKey_ = key;
    }
    painter.drawImage(QPointF(0, 0), layer_);
    if (siteMarkerShown_)
        map.PaintSite(painter, ToDegrees(siteLatitude_, siteLongitude_));
    map.PaintReadOut(painter, ReadOut());
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the frame's right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QSize CWorldCtrl::sizeHint() const
{
    return {480, 240};
}

QSize CWorldCtrl::minimumSizeHint() const
{
    return {120, 60};
}

void CWorldCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Paint(painter);
}

void CWorldCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = event->position();
    // Each press starts as a click until it moves far enough.
    dragging_ = false;
}

void CWorldCtrl::mouseMoveEvent(QMouseEvent* event)
{
    hoverAt_ = event->position();
    if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - *pressedAt_;
        // Once dragging, every move pans. The first pan also covers the distance moved before the
        // threshold, so the map stays under the cursor.
        if (dragging_ || delta.manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            PanByPixels(delta);
            // Resetting the press point makes each later delta count only the movement since the
            // last pan.
            pressedAt_ = event->position();
        }
    }
    // Repaints even without a pan, so the read-out follows the mouse.
    update();
}

void CWorldCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no recorded left press is ignored.
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    if (!dragging_)
        Pick(event->position());
    pressedAt_.reset();
    dragging_ = false;
}

void CWorldCtrl::leaveEvent(QEvent* /*event*/)
{
    hoverAt_.reset();
    update();
}

void CWorldCtrl::wheelEvent(QWheelEvent* event)
{
    // A touchpad's half notch of 60 gives 0.5 notches, a zoom of 1.25^0.5 ≈ 1.118. Turning the
    // other way gives a negative count and a factor below 1.
    const double notches = event->angleDelta().y() / kWheelStepAngle;
    if (notches != 0)
        ZoomAbout(event->position(), std::pow(kWheelStepFactor, notches));
    // Accepted even when nothing changed, so the wheel is not passed on to the parent.
    event->accept();
}

void CWorldCtrl::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    // At 480×240 an arrow key pans 60 px across or 30 px up or down.
    const double dx = width() * kKeyPanShare;
    const double dy = height() * kKeyPanShare;
    switch (event->key()) {
    case Qt::Key_Left:
        // The sign follows a drag: Left acts as a drag to the right.
        PanByPixels({dx, 0});
        break;
    case Qt::Key_Right:
        PanByPixels({-dx, 0});
        break;
    case Qt::Key_Up:
        PanByPixels({0, dy});
        break;
    case Qt::Key_Down:
        PanByPixels({0, -dy});
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAbout(centre, kKeyZoomFactor);
        break;
    case Qt::Key_Minus:
        ZoomAbout(centre, 1 / kKeyZoomFactor);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
