#include "views/SystemMarker.h"

#include <array>

namespace
{

constexpr std::array<MarkerShape, kGnssSystemCount> kSystemShapes = {
    MarkerShape::kCircle,           // GPS
    MarkerShape::kTriangle,         // GLONASS
    MarkerShape::kSquare,           // Galileo
    MarkerShape::kDiamond,          // BeiDou
    MarkerShape::kInvertedTriangle, // QZSS
    MarkerShape::kCross,            // NavIC
};

// The marker is a little higher than a bold line of text.
constexpr int kMarkerSizeEighths = 10;
// A square and a cross fill their box more than a circle does: drawn at this share of the size,
// in tenths, they look as large.
constexpr int kSquareTenths = 8;
constexpr int kCrossTenths = 8;
// A triangle's base lies this share of the half size, in tenths, below the centre, so that its
// area sits about the centre.
constexpr int kTriangleBaseTenths = 6;

void Polygon(Canvas& canvas, std::initializer_list<Point> points)
{
    canvas.Polygon(std::span<const Point>(points.begin(), points.size()));
}

// A triangle with its apex `r` from the centre in the direction of `sign` (−1 up, 1 down).
void Triangle(Canvas& canvas, Point c, int r, int sign)
{
    const int base = c.y - sign * (r * kTriangleBaseTenths) / 10;
    Polygon(canvas, {{c.x, c.y + sign * r}, {c.x + r, base}, {c.x - r, base}});
}

} // namespace

MarkerShape SystemMarkerShape(GnssSystem system)
{
    return kSystemShapes[static_cast<std::size_t>(system)];
}

int SystemMarkerSize(const ViewMetrics& m)
{
    return (kMarkerSizeEighths * m.boldCharHeight) / 8;
}

void DrawMarkerShape(Canvas& canvas, MarkerShape shape, Point centre, int size)
{
    const int r = size / 2;
    const Point c = centre;
    switch (shape) {
    case MarkerShape::kCircle:
        canvas.Ellipse({c.x - r, c.y - r, c.x + r, c.y + r});
        break;
    case MarkerShape::kTriangle:
        Triangle(canvas, c, r, -1);
        break;
    case MarkerShape::kSquare: {
        const int h = (r * kSquareTenths) / 10;
        Polygon(canvas, {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}});
        break;
    }
    case MarkerShape::kDiamond:
        Polygon(canvas, {{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}});
        break;
    case MarkerShape::kInvertedTriangle:
        Triangle(canvas, c, r, 1);
        break;
    case MarkerShape::kCross: {
        const int h = (r * kCrossTenths) / 10;
        canvas.MoveTo({c.x - h, c.y - h});
        canvas.LineTo({c.x + h, c.y + h});
        canvas.MoveTo({c.x - h, c.y + h});
        canvas.LineTo({c.x + h, c.y - h});
        break;
    }
    }
}
