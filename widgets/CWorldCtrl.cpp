#include "widgets/CWorldCtrl.h"
#include "base/AngleUnits.h"

#include "base/LittleEndian.h"
#include "fields/FieldKinds.h"
#include "fields/FormatFieldValue.h"
#include "res/WorldLandBytes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace
{

constexpr double kHalfTurnDeg = 180;
constexpr double kQuarterTurnDeg = 90;
constexpr double kMinutesPerDegree = 60;
constexpr double kLandUnitsPerDegree = 100;
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kPointBytes = 4;
constexpr std::size_t kMinRingPoints = 3;

constexpr double kWheelStepFactor = 1.25;
constexpr double kWheelStepAngle = 120; // eighths of a degree in one notch
constexpr double kKeyZoomFactor = 2;
constexpr double kKeyPanShare = 0.125; // of the widget's width or height per arrow key

// Graticule spacings in degrees, coarsest first; the finest one that keeps lines this far apart.
constexpr std::array kGraticuleSteps{30.0, 15.0, 10.0, 5.0, 2.0, 1.0, 0.5, 0.25};
constexpr double kMinGraticuleGap = 48; // pixels

// Outline levels: points closer than the tolerance (degrees) to the last one kept are dropped, so
// the whole world draws from a few thousand points and a close view from the full outline.
constexpr std::array kLevelTolerances{0.5, 0.2, 0.05, 0.0};
constexpr double kMaxDeviationPixels = 1;

constexpr int kMarkerRadius = 6;
constexpr int kReadOutPadding = 4;

const QColor kOceanColour(206, 226, 242);
const QColor kLandColour(236, 230, 205);
const QColor kCoastColour(120, 110, 80);
const QColor kGraticuleColour(90, 120, 160, 90);
const QColor kEquatorColour(90, 120, 160, 170);
const QColor kMarkerColour(200, 0, 0);
const QColor kReadOutBackground(255, 255, 255, 210);

using Ring = std::vector<QPointF>;

// The rings of the embedded outlines in degrees (x longitude, y latitude); nothing when the bytes
// do not hold the format that tools/make-world-map writes.
std::vector<Ring> DecodeLand(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kMagicSize + 4 || std::memcmp(bytes.data(), "ZWL1", kMagicSize) != 0)
        return {};
    std::size_t at = kMagicSize;
    const std::uint32_t ringCount = LittleEndian::ReadU32(bytes.data() + at);
    at += 4;
    std::vector<Ring> rings;
    for (std::uint32_t r = 0; r < ringCount; ++r) {
        if (bytes.size() - at < 4)
            return {};
        const std::uint32_t count = LittleEndian::ReadU32(bytes.data() + at);
        at += 4;
        if (count < kMinRingPoints || (bytes.size() - at) / kPointBytes < count)
            return {};
        Ring ring;
        ring.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i, at += kPointBytes) {
            const auto lon = static_cast<std::int16_t>(LittleEndian::ReadU16(bytes.data() + at));
            const auto lat = static_cast<std::int16_t>(LittleEndian::ReadU16(bytes.data() + at + 2));
            ring.emplace_back(lon / kLandUnitsPerDegree, lat / kLandUnitsPerDegree);
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

QPainterPath LandPath(const std::vector<Ring>& rings, double tolerance)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Ring& ring : rings) {
        QPolygonF kept;
        for (const QPointF& point : ring) {
            const QPointF step = kept.isEmpty() ? QPointF() : point - kept.back();
            if (kept.isEmpty() || std::max(std::abs(step.x()), std::abs(step.y())) > tolerance)
                kept.append(point);
        }
        // Islands smaller than the tolerance vanish at this level.
        if (static_cast<std::size_t>(kept.size()) >= kMinRingPoints) {
            path.addPolygon(kept);
            path.closeSubpath();
        }
    }
    return path;
}

struct LandLevel {
    double tolerance;
    QPainterPath path;
};

const std::vector<LandLevel>& LandLevels()
{
    static const std::vector<LandLevel> levels = [] {
        const std::vector<Ring> rings = DecodeLand(WorldLandBytes());
        std::vector<LandLevel> made;
        made.reserve(kLevelTolerances.size());
        for (const double tolerance : kLevelTolerances)
            made.push_back({tolerance, LandPath(rings, tolerance)});
        return made;
    }();
    return levels;
}

// The coarsest outline whose dropped points stay within a device pixel at `devicePixelsPerDegree`.
const QPainterPath& LandFor(double devicePixelsPerDegree)
{
    const std::vector<LandLevel>& levels = LandLevels();
    for (const LandLevel& level : levels) {
        if (level.tolerance * devicePixelsPerDegree <= kMaxDeviationPixels)
            return level.path;
    }
    return levels.back().path;
}

long ToMinutes(double degrees)
{
    return std::lround(degrees * kMinutesPerDegree);
}

QString FieldText(double degrees, FieldKind kind)
{
    std::string text;
    return QString::fromStdString(
        FormatFieldValue(degrees * kRadiansPerDegree, static_cast<int>(kind), text));
}

} // namespace

CWorldCtrl::CWorldCtrl(QWidget* parent) : QWidget(parent)
{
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
    const QPointF site(lonMinutes / kMinutesPerDegree, latMinutes / kMinutesPerDegree);
    if (!QRectF(rect()).contains(PixelOf(site))) {
        centre_ = site;
        ClampCentre();
    }
    update();
}

double CWorldCtrl::Scale() const
{
    return std::min(width() / (2 * kHalfTurnDeg), height() / (2 * kQuarterTurnDeg)) * zoom_;
}

QTransform CWorldCtrl::MapTransform() const
{
    const double k = Scale();
    return {k, 0, 0, -k, width() / 2.0 - centre_.x() * k, height() / 2.0 + centre_.y() * k};
}

QRectF CWorldCtrl::WorldRect() const
{
    return MapTransform().mapRect(
        QRectF(-kHalfTurnDeg, -kQuarterTurnDeg, 2 * kHalfTurnDeg, 2 * kQuarterTurnDeg));
}

std::optional<QPointF> CWorldCtrl::PositionAt(QPointF pixel) const
{
    if (Scale() <= 0)
        return std::nullopt;
    const QPointF position = MapTransform().inverted().map(pixel);
    if (std::abs(position.x()) > kHalfTurnDeg || std::abs(position.y()) > kQuarterTurnDeg)
        return std::nullopt;
    return position;
}

QPointF CWorldCtrl::PixelOf(QPointF lonLat) const
{
    return MapTransform().map(lonLat);
}

QString CWorldCtrl::ReadOut() const
{
    const std::optional<QPointF> position = hoverAt_ ? PositionAt(*hoverAt_) : std::nullopt;
    if (!position)
        return {};
    return FieldText(position->y(), FieldKind::Lat) + QStringLiteral("   ") +
           FieldText(position->x(), FieldKind::Long);
}

void CWorldCtrl::ClampCentre()
{
    const double k = Scale();
    if (k <= 0)
        return;
    const auto clamp = [](double value, double halfView, double halfWorld) {
        return halfView >= halfWorld ? 0.0 : std::clamp(value, halfView - halfWorld, halfWorld - halfView);
    };
    centre_ = QPointF(clamp(centre_.x(), width() / (2 * k), kHalfTurnDeg),
                      clamp(centre_.y(), height() / (2 * k), kQuarterTurnDeg));
}

void CWorldCtrl::ZoomAbout(QPointF anchor, double factor)
{
    const QPointF before = MapTransform().inverted().map(anchor);
    zoom_ = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
    // Move the centre so that `before` comes back under the anchor.
    const double k = Scale();
    if (k > 0)
        centre_ = QPointF(before.x() - (anchor.x() - width() / 2.0) / k,
                          before.y() + (anchor.y() - height() / 2.0) / k);
    ClampCentre();
    update();
}

void CWorldCtrl::PanByPixels(QPointF delta)
{
    const double k = Scale();
    if (k <= 0)
        return;
    centre_ -= QPointF(delta.x() / k, -delta.y() / k);
    ClampCentre();
    update();
}

void CWorldCtrl::Pick(QPointF pixel)
{
    const std::optional<QPointF> position = PositionAt(pixel);
    if (!position)
        return;
    pickedLatitude_ = ToMinutes(position->y());
    pickedLongitude_ = ToMinutes(position->x());
    Q_EMIT Picked();
}

void CWorldCtrl::Paint(QPainter& painter) const
{
    // The land and the graticule change only with the view; the marker and the read-out, which
    // follow the mouse, are drawn over a picture of them.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const LayerKey key{size(), ratio, zoom_, centre_, palette().color(QPalette::Window).rgba()};
    if (layer_.isNull() || !(key == layerKey_)) {
        layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        QPainter layerPainter(&layer_);
        PaintMapLayer(layerPainter);
        layerKey_ = key;
    }
    painter.drawImage(QPointF(0, 0), layer_);
    if (siteMarkerShown_)
        PaintSite(painter);
    PaintReadOut(painter);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CWorldCtrl::PaintMapLayer(QPainter& painter) const
{
    painter.fillRect(rect(), palette().window());
    const QRectF world = WorldRect();
    painter.fillRect(world, kOceanColour);
    painter.setClipRect(world.intersected(QRectF(rect())));
    PaintLand(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintGraticule(painter);
}

void CWorldCtrl::PaintLand(QPainter& painter) const
{
    const QPainterPath& land = LandFor(Scale() * painter.device()->devicePixelRatioF());
    painter.save();
    painter.setTransform(MapTransform(), true);
    // The fill needs no antialiasing: the antialiased coastline covers its edge.
    painter.fillPath(land, kLandColour);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(land, QPen(kCoastColour, 0)); // cosmetic: one pixel at any zoom
    painter.restore();
}

void CWorldCtrl::PaintGraticule(QPainter& painter) const
{
    const double k = Scale();
    double step = kGraticuleSteps.front();
    for (const double candidate : kGraticuleSteps) {
        if (candidate * k >= kMinGraticuleGap)
            step = candidate;
    }
    const QTransform toPixels = MapTransform();
    const QPointF topLeft = toPixels.inverted().map(QPointF(0, 0));
    const QPointF bottomRight = toPixels.inverted().map(QPointF(width(), height()));
    const double west = std::max(-kHalfTurnDeg, topLeft.x());
    const double east = std::min(kHalfTurnDeg, bottomRight.x());
    const double south = std::max(-kQuarterTurnDeg, bottomRight.y());
    const double north = std::min(kQuarterTurnDeg, topLeft.y());
    const auto pen = [](double degrees) { return QPen(degrees == 0 ? kEquatorColour : kGraticuleColour, 0); };
    // Counted in whole steps, so that the lines stay on their degrees however many are drawn.
    for (auto n = static_cast<long>(std::ceil(west / step)); n * step <= east; ++n) {
        const double lon = n * step;
        painter.setPen(pen(lon));
        painter.drawLine(toPixels.map(QPointF(lon, south)), toPixels.map(QPointF(lon, north)));
    }
    for (auto n = static_cast<long>(std::ceil(south / step)); n * step <= north; ++n) {
        const double lat = n * step;
        painter.setPen(pen(lat));
        painter.drawLine(toPixels.map(QPointF(west, lat)), toPixels.map(QPointF(east, lat)));
    }
}

void CWorldCtrl::PaintSite(QPainter& painter) const
{
    const QPointF at =
        PixelOf(QPointF(siteLongitude_ / kMinutesPerDegree, siteLatitude_ / kMinutesPerDegree));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
    painter.setPen(QPen(kMarkerColour, 2));
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
    painter.drawLine(at - QPointF(2 * kMarkerRadius, 0), at - QPointF(kMarkerRadius / 2.0, 0));
    painter.drawLine(at + QPointF(kMarkerRadius / 2.0, 0), at + QPointF(2 * kMarkerRadius, 0));
    painter.drawLine(at - QPointF(0, 2 * kMarkerRadius), at - QPointF(0, kMarkerRadius / 2.0));
    painter.drawLine(at + QPointF(0, kMarkerRadius / 2.0), at + QPointF(0, 2 * kMarkerRadius));
    painter.restore();
}

void CWorldCtrl::PaintReadOut(QPainter& painter) const
{
    const QString text = ReadOut();
    if (text.isEmpty())
        return;
    const QRect box = fontMetrics().boundingRect(text).adjusted(-kReadOutPadding, -kReadOutPadding,
                                                                kReadOutPadding, kReadOutPadding);
    const QRect placed(QPoint(kReadOutPadding, height() - kReadOutPadding - box.height()), box.size());
    painter.fillRect(placed, kReadOutBackground);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(placed, Qt::AlignCenter, text);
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

void CWorldCtrl::resizeEvent(QResizeEvent* /*event*/)
{
    ClampCentre();
}

void CWorldCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = event->position();
    dragging_ = false;
}

void CWorldCtrl::mouseMoveEvent(QMouseEvent* event)
{
    hoverAt_ = event->position();
    if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - *pressedAt_;
        if (dragging_ || delta.manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            PanByPixels(delta);
            pressedAt_ = event->position();
        }
    }
    update();
}

void CWorldCtrl::mouseReleaseEvent(QMouseEvent* event)
{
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
    const double notches = event->angleDelta().y() / kWheelStepAngle;
    if (notches != 0)
        ZoomAbout(event->position(), std::pow(kWheelStepFactor, notches));
    event->accept();
}

void CWorldCtrl::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double dx = width() * kKeyPanShare;
    const double dy = height() * kKeyPanShare;
    switch (event->key()) {
    case Qt::Key_Left:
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
