/*
 * Paints the world map layer, the site marker and a text read-out for a WorldMapViewport. Land
 * comes from embedded outline bytes, decoded once into rings of degrees and turned into four paths
 * of decreasing simplification. Each paint picks the coarsest path that stays within a device
 * pixel at the current scale. PaintLayer paints the base: window background, ocean over the
 * world's rectangle, a clip to it, land, then a graticule whose spacing also follows the scale.
 * PaintSite and PaintReadOut draw on top in plain view pixels.
 */
#include "widgets/WorldMapPainter.h"

#include "base/LittleEndian.h"
#include "res/WorldLandBytes.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace
{

constexpr double kLandUnitsPerDegree = 100;
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kPointBytes = 4;
constexpr std::size_t kMinRingPoints = 3;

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
    // The layout is four magic bytes and a 32-bit little-endian ring count, then per ring a 32-bit
    // point count and that many pairs of signed 16-bit hundredths of a degree, longitude first.
    // One short or malformed ring discards the whole outline, and bytes after the last ring are
    // ignored.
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
        // The byte check divides instead of multiplying count by four, so a huge count cannot
        // wrap; fewer than three points make no ring.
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
    // Odd-even fill turns a ring inside another, such as a lake, into a hole in the land.
    path.setFillRule(Qt::OddEvenFill);
    for (const Ring& ring : rings) {
        QPolygonF kept;
        for (const QPointF& point : ring) {
            const QPointF step = kept.isEmpty() ? QPointF() : point - kept.back();
            // A point is kept only when it moves more than the tolerance in longitude or latitude
            // from the last point kept. At 0.5, after (0, 0) the point (0.3, 0.1) is dropped and
            // (0.6, 0.2) kept; at 0 only exact repeats go.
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
    // Built on the first call, with every level at once; later calls share the same paths.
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
    // Levels run coarsest first, and the last has tolerance 0, so it always qualifies. At 2 device
    // pixels per degree, 0.5 × 2 = 1 picks the coarsest; at 4 the 0.2 level; at 100 the full
    // outline.
    for (const LandLevel& level : levels) {
        if (level.tolerance * devicePixelsPerDegree <= kMaxDeviationPixels)
            return level.path;
    }
    return levels.back().path;
}

} // namespace

WorldMapPainter::WorldMapPainter(const WorldMapViewport& viewport, const QPalette& palette, const QFont& font)
    : viewport_(viewport), palette_(palette), font_(font)
{
}

void WorldMapPainter::PaintLayer(QPainter& painter) const
{
    const QRect view(QPoint(), viewport_.Size());
    painter.fillRect(view, palette_.window());
    const QRectF world = viewport_.WorldRect();
    painter.fillRect(world, kOceanColour);
    painter.setClipRect(world.intersected(QRectF(view)));
    PaintLand(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintGraticule(painter);
}

void WorldMapPainter::PaintLand(QPainter& painter) const
{
    // The device pixel ratio turns view pixels per degree into device pixels per degree, so dense
    // screens get finer outlines.
    const QPainterPath& land = LandFor(viewport_.Scale() * painter.device()->devicePixelRatioF());
    painter.save();
    // Combined with the painter's own transform, so paths in degrees land in view pixels.
    painter.setTransform(viewport_.ToPixels(), true);
    // The fill needs no antialiasing: the antialiased coastline covers its edge.
    painter.fillPath(land, kLandColour);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(land, QPen(kCoastColour, 0)); // cosmetic: one pixel at any zoom
    painter.restore();
}

void WorldMapPainter::PaintGraticule(QPainter& painter) const
{
    const double k = viewport_.Scale();
    // Each step still at least 48 pixels apart replaces the one before, leaving the finest that
    // fits. At 10 pixels per degree, 5° gives 50 pixels and 2° only 20, so the step is 5°; when
    // none fits, the coarsest stays.
    double step = kGraticuleSteps.front();
    for (const double candidate : kGraticuleSteps) {
        if (candidate * k >= kMinGraticuleGap)
            step = candidate;
    }
    const QTransform toPixels = viewport_.ToPixels();
    // The inverse maps the view's corners back to degrees, with the top-left one taken as the
    // northern bound; the edges are then limited to the world's extent.
    const QPointF topLeft = toPixels.inverted().map(QPointF(0, 0));
    const QPointF bottomRight =
        toPixels.inverted().map(QPointF(viewport_.Size().width(), viewport_.Size().height()));
    const double west = std::max(-WorldMapViewport::kMaxLongitude, topLeft.x());
    const double east = std::min(WorldMapViewport::kMaxLongitude, bottomRight.x());
    const double south = std::max(-WorldMapViewport::kMaxLatitude, bottomRight.y());
    const double north = std::min(WorldMapViewport::kMaxLatitude, topLeft.y());
    // The colour is chosen by value alone, so the zero meridian gets the equator's stronger colour
    // too.
    const auto pen = [](double degrees) { return QPen(degrees == 0 ? kEquatorColour : kGraticuleColour, 0); };
    // Counted in whole steps, so that the lines stay on their degrees however many are drawn.
    for (auto n = static_cast<long>(std::ceil(west / step)); n * step <= east; ++n) {
        // Starting at ceil(west / step) gives the first multiple at or east of the edge: west −7.3
        // with step 5 starts at −5.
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

void WorldMapPainter::PaintSite(QPainter& painter, QPointF lonLat) const
{
    const QPointF at = viewport_.PixelOf(lonLat);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A wider white ring under the red one keeps the marker visible over land and ocean alike.
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
    painter.setPen(QPen(kMarkerColour, 2));
    painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
    // Each cross stroke runs from twice the radius to half of it, 12 to 3 pixels out, leaving the
    // centre open.
    painter.drawLine(at - QPointF(2 * kMarkerRadius, 0), at - QPointF(kMarkerRadius / 2.0, 0));
    painter.drawLine(at + QPointF(kMarkerRadius / 2.0, 0), at + QPointF(2 * kMarkerRadius, 0));
    painter.drawLine(at - QPointF(0, 2 * kMarkerRadius), at - QPointF(0, kMarkerRadius / 2.0));
    painter.drawLine(at + QPointF(0, kMarkerRadius / 2.0), at + QPointF(0, 2 * kMarkerRadius));
    painter.restore();
}

void WorldMapPainter::PaintReadOut(QPainter& painter, const QString& text) const
{
    if (text.isEmpty())
        return;
    // Only the size of the padded text box is used; the box then sits at the lower-left corner,
    // one padding in from both edges.
    const QRect box = QFontMetrics(font_).boundingRect(text).adjusted(-kReadOutPadding, -kReadOutPadding,
                                                                      kReadOutPadding, kReadOutPadding);
    const QRect placed(QPoint(kReadOutPadding, viewport_.Size().height() - kReadOutPadding - box.height()),
                       box.size());
    painter.fillRect(placed, kReadOutBackground);
    painter.setFont(font_);
    painter.setPen(palette_.color(QPalette::WindowText));
    painter.drawText(placed, Qt::AlignCenter, text);
}
