#include "platform/QtCanvas.h"
#include "base/AngleUnits.h"

#include "platform/MarkerImage.h"
#include "platform/ViewFonts.h"
#include "views/MulDiv.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{

constexpr int kMappingExtent = 1000; // the window extent of the view mapping

// PS_DOT on a one-pixel pen: three pixels on, three off.
constexpr qreal kDotLength = 3;

// Windows draws hatches 8 pixels apart at the screen's 96 dpi; the spacing and the line width grow
// with the resolution so that a hatch looks the same on paper.
constexpr int kHatchPeriodAt96 = 8;
constexpr int kHatchReferenceDpi = 96;

constexpr double kFullTurnDegrees = 360.0;

QColor ToQColor(Color c)
{
    return QColor(c.red, c.green, c.blue);
}

// Pixel (x, y) covers [x, x + 1) x [y, y + 1); lines of odd width run through pixel centres so
// that they cover whole pixels.
QPointF PixelCentre(Point p)
{
    return QPointF(p.x + 0.5, p.y + 0.5);
}

QRectF CentreRect(const Rect& r)
{
    return QRectF(PixelCentre({r.left, r.top}), PixelCentre({r.right - 1, r.bottom - 1}));
}

// SRCAND multiplies the picture by the image. For a grey image that is black laid over with the
// image's darkness as its opacity, which every device can draw, vector ones included.
const QImage& MarkerAsBlackAlpha()
{
    static const QImage image = [] {
        const QImage grey = MarkerImage().convertToFormat(QImage::Format_Grayscale8);
        QImage black(grey.size(), QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x)
                black.setPixel(x, y, qRgba(0, 0, 0, 255 - qGray(grey.pixel(x, y))));
        }
        return black;
    }();
    return image;
}

} // namespace

QtCanvas::QtCanvas(QPainter& painter, const CanvasDevice& device)
    : painter_(painter), device_(device),
      viewportX_(MulDiv(kMappingExtent, device.dpiX, kLogicalUnitsPerInch)),
      viewportY_(MulDiv(kMappingExtent, device.dpiY, kLogicalUnitsPerInch)),
      fonts_{MakeFont(ViewFontKind::kNormal), MakeFont(ViewFontKind::kBold)}
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QtCanvas::~QtCanvas()
{
    painter_.restore();
}

Pen QtCanvas::SelectPen(const Pen& pen)
{
    return std::exchange(state_.pen, pen);
}

Brush QtCanvas::SelectBrush(const Brush& brush)
{
    return std::exchange(state_.brush, brush);
}

ViewFontKind QtCanvas::SelectFont(ViewFontKind font)
{
    return std::exchange(state_.font, font);
}

Color QtCanvas::SetTextColor(Color color)
{
    return std::exchange(state_.textColor, color);
}

Color QtCanvas::SetBkColor(Color color)
{
    return std::exchange(state_.bkColor, color);
}

BackgroundMode QtCanvas::SetBkMode(BackgroundMode mode)
{
    return std::exchange(state_.bkMode, mode);
}

unsigned QtCanvas::SetTextAlign(unsigned align)
{
    return std::exchange(state_.align, align);
}

Point QtCanvas::MoveTo(Point p)
{
    return std::exchange(state_.position, p);
}

void QtCanvas::LineTo(Point p)
{
    const Point from = ToDevice(state_.position);
    const Point to = ToDevice(p);
    state_.position = p;
    if (state_.pen.style == PenStyle::kNull || from == to)
        return;
    const int width = DevicePenWidth();
    if (width == 1)
        StrokeThinLine(from, to);
    else
        StrokeWideLine(from, to, width);
}

void QtCanvas::Polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        polygon << PixelCentre(ToDevice(p));
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    FillPath(path, state_.brush);
    StrokePath(path);
}

void QtCanvas::Ellipse(const Rect& bounds)
{
    QPainterPath path;
    path.addEllipse(CentreRect(ToDevice(bounds)));
    FillPath(path, state_.brush);
    StrokePath(path);
}

void QtCanvas::Arc(const Rect& bounds, Point start, Point end)
{
    DrawArcPath(bounds, start, end, false);
}

void QtCanvas::Pie(const Rect& bounds, Point start, Point end)
{
    DrawArcPath(bounds, start, end, true);
}

void QtCanvas::FillRect(const Rect& rect, const Brush& brush)
{
    const Rect d = ToDevice(rect);
    if (d.right <= d.left || d.bottom <= d.top)
        return;
    QPainterPath path;
    path.addRect(QRectF(d.left, d.top, d.Width(), d.Height()));
    FillPath(path, brush);
}

void QtCanvas::TextOut(Point p, std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const ViewFont& f = CurrentFont();
    const int width = f.metrics.horizontalAdvance(string);
    const int ascent = f.metrics.ascent();
    const int height = ascent + f.metrics.descent();
    const Point d = ToDevice(p);

    int left = d.x;
    switch (state_.align & kTaHorizontalMask) {
    case kTaRight:
        left -= width;
        break;
    case kTaCenter:
        left -= width / 2;
        break;
    default:
        break;
    }
    int top = d.y;
    switch (state_.align & kTaVerticalMask) {
    case kTaBaseline:
        top -= ascent;
        break;
    case kTaBottom:
        top -= height;
        break;
    default:
        break;
    }

    if (state_.bkMode == BackgroundMode::kOpaque)
        painter_.fillRect(QRect(left, top, width, height), ToQColor(state_.bkColor));
    painter_.setFont(f.font);
    painter_.setPen(ToQColor(state_.textColor));
    painter_.drawText(QPoint(left, top + ascent), string);
}

Size QtCanvas::GetTextExtent(std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const ViewFont& f = CurrentFont();
    const int width = f.metrics.horizontalAdvance(string);
    const int height = f.metrics.ascent() + f.metrics.descent();
    if (state_.devicePixels)
        return Size{width, height};
    return Size{MulDiv(width, kMappingExtent, viewportX_), MulDiv(height, kMappingExtent, viewportY_)};
}

void QtCanvas::DrawImage(CanvasImage image, const Rect& destination)
{
    static_cast<void>(image); // the marker is the only image
    const Rect d = ToDevice(destination);
    // Lossless, so that a PDF or printer engine does not JPEG-encode the marker.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    painter_.drawImage(QRect(d.left, d.top, d.Width(), d.Height()), MarkerAsBlackAlpha());
}

Size QtCanvas::ImageExtent(CanvasImage image) const
{
    static_cast<void>(image);
    const int windowViewport = MulDiv(kMappingExtent, device_.windowDpi, kLogicalUnitsPerInch);
    return Size{MulDiv(MarkerImage().width(), kMappingExtent, windowViewport),
                MulDiv(MarkerImage().height(), kMappingExtent, windowViewport)};
}

void QtCanvas::SaveState()
{
    saved_.push_back(state_);
}

void QtCanvas::RestoreState()
{
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

void QtCanvas::UseDevicePixels()
{
    state_.devicePixels = true;
}

Point QtCanvas::LogicalToDevice(Point p) const
{
    return ToDevice(p);
}

Point QtCanvas::DeviceToLogical(Point p) const
{
    if (state_.devicePixels)
        return p;
    return Point{MulDiv(p.x, kMappingExtent, viewportX_), MulDiv(p.y, kMappingExtent, viewportY_)};
}

bool QtCanvas::IsPrinting() const
{
    return device_.target == CanvasTarget::kPrinter;
}

bool QtCanvas::IsScreen() const
{
    return device_.target == CanvasTarget::kScreen;
}

Color QtCanvas::WindowColor() const
{
    return device_.windowColor;
}

Point QtCanvas::ToDevice(Point p) const
{
    if (state_.devicePixels)
        return p;
    return Point{MulDiv(p.x, viewportX_, kMappingExtent), MulDiv(p.y, viewportY_, kMappingExtent)};
}

Rect QtCanvas::ToDevice(const Rect& r) const
{
    const Point topLeft = ToDevice(Point{r.left, r.top});
    const Point bottomRight = ToDevice(Point{r.right, r.bottom});
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Pen widths scale with the x axis as in a device context; a width of 0, or one that maps below
// a pixel, is one pixel.
int QtCanvas::DevicePenWidth() const
{
    const int width =
        state_.devicePixels ? state_.pen.width : MulDiv(state_.pen.width, viewportX_, kMappingExtent);
    return std::max(1, width);
}

// The em height in logical units, rounded to whole device pixels as a device context realises a
// font.
QtCanvas::ViewFont QtCanvas::MakeFont(ViewFontKind kind) const
{
    const double pixels = ViewFontEmHeight(kind) * viewportY_ / kMappingExtent;
    const QFont font = MakeViewFont(kind, std::max(1, static_cast<int>(std::lround(pixels))));
    return ViewFont{font, QFontMetrics(font, painter_.device())};
}

const QtCanvas::ViewFont& QtCanvas::CurrentFont() const
{
    return fonts_[state_.font == ViewFontKind::kBold ? 1 : 0];
}

// A one-pixel line covers the pixels from `from` up to, but not including, `to`. Through pixel
// centres that is the stretch between the two centres moved back by half a step of the longer
// axis, with flat ends.
void QtCanvas::StrokeThinLine(Point from, Point to)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const double halfStep = 0.5 / std::max(std::abs(dx), std::abs(dy));
    const QPointF back(dx * halfStep, dy * halfStep);
    QPen pen(ToQColor(state_.pen.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (state_.pen.style == PenStyle::kDot)
        pen.setDashPattern({kDotLength, kDotLength});
    painter_.setPen(pen);
    // Level and upright lines cover whole pixels: without antialiasing they come out the same, and
    // many times faster.
    const bool slanted = dx != 0 && dy != 0;
    painter_.setRenderHint(QPainter::Antialiasing, slanted);
    painter_.drawLine(PixelCentre(from) - back, PixelCentre(to) - back);
    painter_.setRenderHint(QPainter::Antialiasing);
}

// Wider pens draw the whole line with round ends, as a geometric pen does; an even width runs
// between pixel rows so that it stays crisp.
void QtCanvas::StrokeWideLine(Point from, Point to, int width)
{
    const double offset = width % 2 == 1 ? 0.5 : 0.0;
    painter_.setPen(QPen(ToQColor(state_.pen.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.drawLine(QPointF(from.x + offset, from.y + offset), QPointF(to.x + offset, to.y + offset));
}

void QtCanvas::FillPath(const QPainterPath& path, const Brush& brush)
{
    switch (brush.style) {
    case BrushStyle::kSolid:
        painter_.fillPath(path, ToQColor(brush.color));
        break;
    case BrushStyle::kHatched:
        FillHatched(path, brush);
        break;
    case BrushStyle::kNull:
        break;
    }
}

// Hatch lines are laid on a grid anchored at the device origin, like a brush pattern, and cut to
// the shape as paths so that vector devices receive lines rather than a bitmap.
void QtCanvas::FillHatched(const QPainterPath& path, const Brush& brush)
{
    if (state_.bkMode == BackgroundMode::kOpaque)
        painter_.fillPath(path, ToQColor(state_.bkColor));

    const int period = std::max(kHatchPeriodAt96, MulDiv(kHatchPeriodAt96, device_.dpiX, kHatchReferenceDpi));
    const int lineWidth = std::max(1, MulDiv(1, device_.dpiX, kHatchReferenceDpi));
    const QRectF box = path.boundingRect();
    const int left = static_cast<int>(std::floor(box.left() / period)) * period;
    const int top = static_cast<int>(std::floor(box.top() / period)) * period;
    const int right = static_cast<int>(std::ceil(box.right()));
    const int bottom = static_cast<int>(std::ceil(box.bottom()));
    const HatchStyle style = brush.hatch;
    const bool horizontal = style == HatchStyle::kHorizontal || style == HatchStyle::kCross;
    const bool vertical = style == HatchStyle::kVertical || style == HatchStyle::kCross;
    const bool downward = style == HatchStyle::kFDiagonal || style == HatchStyle::kDiagCross;
    const bool upward = style == HatchStyle::kBDiagonal || style == HatchStyle::kDiagCross;

    QPainterPath lines;
    lines.setFillRule(Qt::WindingFill);
    if (horizontal) {
        for (int y = top; y < bottom; y += period)
            lines.addRect(QRectF(left, y, right - left, lineWidth));
    }
    if (vertical) {
        for (int x = left; x < right; x += period)
            lines.addRect(QRectF(x, top, lineWidth, bottom - top));
    }
    // A diagonal line is one pixel wide across each row: the band c <= x - y < c + width going
    // down to the right, c <= x + y < c + width going up to the right.
    if (downward) {
        const int first = static_cast<int>(std::floor(double(left - bottom) / period)) * period;
        for (int c = first; c < right - top; c += period)
            lines.addPolygon(
                QPolygonF({QPointF(top + c, top), QPointF(top + c + lineWidth, top),
                           QPointF(bottom + c + lineWidth, bottom), QPointF(bottom + c, bottom)}));
    }
    if (upward) {
        const int first = static_cast<int>(std::floor(double(left + top) / period)) * period;
        for (int c = first; c < right + bottom; c += period)
            lines.addPolygon(
                QPolygonF({QPointF(c - top, top), QPointF(c - top + lineWidth, top),
                           QPointF(c - bottom + lineWidth, bottom), QPointF(c - bottom, bottom)}));
    }
    // Whole pixels, as a brush pattern: a diagonal line steps one pixel per row instead of
    // smearing over two.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.fillPath(lines.intersected(path), ToQColor(brush.color));
    painter_.restore();
}

void QtCanvas::StrokePath(const QPainterPath& path)
{
    if (state_.pen.style == PenStyle::kNull)
        return;
    const int width = DevicePenWidth();
    QPen pen(ToQColor(state_.pen.color), width, Qt::SolidLine, width == 1 ? Qt::SquareCap : Qt::RoundCap,
             width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    if (state_.pen.style == PenStyle::kDot && width == 1)
        pen.setDashPattern({kDotLength, kDotLength});
    painter_.strokePath(path, pen);
}

// The rays run from the centre of `bounds` through `start` and `end`. Qt measures arcs by the
// parametric angle of the ellipse, so each ray is scaled onto the unit circle first.
void QtCanvas::DrawArcPath(const Rect& bounds, Point start, Point end, bool pie)
{
    const QRectF box = CentreRect(ToDevice(bounds));
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const QPointF centre = box.center();
    const auto parametricAngle = [&](Point p) {
        const QPointF d = PixelCentre(ToDevice(p)) - centre;
        return std::atan2(-d.y() / box.height(), d.x() / box.width()) * kDegreesPerRadian;
    };
    const double from = parametricAngle(start);
    double sweep = std::fmod(parametricAngle(end) - from, kFullTurnDegrees);
    if (sweep <= 0)
        sweep += kFullTurnDegrees;

    QPainterPath path;
    if (pie) {
        path.moveTo(centre);
        path.arcTo(box, from, sweep);
        path.closeSubpath();
        FillPath(path, state_.brush);
    } else {
        path.arcMoveTo(box, from);
        path.arcTo(box, from, sweep);
    }
    StrokePath(path);
}
