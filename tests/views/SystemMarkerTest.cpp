#include "RecordingCanvas.h"

#include "views/SystemMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{

// The smallest rectangle holding every point the shape was drawn through, and how it was drawn.
struct DrawnShape {
    Rect bounds{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    CallKind kind = CallKind::kLineTo;
    std::size_t corners = 0;
};

DrawnShape Drawn(MarkerShape shape, Point centre, int size)
{
    RecordingCanvas canvas;
    DrawMarkerShape(canvas, shape, centre, size);
    DrawnShape drawn;
    const auto extend = [&](Point p) {
        drawn.bounds = {std::min(drawn.bounds.left, p.x), std::min(drawn.bounds.top, p.y),
                        std::max(drawn.bounds.right, p.x), std::max(drawn.bounds.bottom, p.y)};
    };
    for (const CanvasCall& call : canvas.Calls()) {
        drawn.kind = call.kind == CallKind::kMoveTo ? drawn.kind : call.kind;
        if (call.kind == CallKind::kEllipse) {
            extend({call.rect.left, call.rect.top});
            extend({call.rect.right, call.rect.bottom});
        } else if (call.kind != CallKind::kMoveTo) {
            drawn.corners += call.points.size();
            for (const Point p : call.points)
                extend(p);
        }
    }
    return drawn;
}

} // namespace

// Each system has a shape of its own, drawn within its size about the satellite's point and
// symmetric left to right, so that a marker sits on its satellite whatever the shape.
TEST(SystemMarker, EachSystemHasItsOwnShapeCentredOnThePoint)
{
    struct Row {
        GnssSystem system;
        CallKind kind;
        std::size_t corners; // polygon vertices, or the ends of the cross's two strokes
    };
    const Row rows[] = {
        {GnssSystem::Gps, CallKind::kEllipse, 0},     {GnssSystem::Glonass, CallKind::kPolygon, 3},
        {GnssSystem::Galileo, CallKind::kPolygon, 4}, {GnssSystem::BeiDou, CallKind::kPolygon, 4},
        {GnssSystem::Qzss, CallKind::kPolygon, 3},    {GnssSystem::Navic, CallKind::kLineTo, 4},
    };
    const Point centre{5000, 3000};
    const int size = 450;
    std::set<MarkerShape> shapes;
    for (const Row& row : rows) {
        const MarkerShape shape = SystemMarkerShape(row.system);
        shapes.insert(shape);
        const DrawnShape drawn = Drawn(shape, centre, size);
        const std::string name = SystemName(row.system);
        EXPECT_EQ(drawn.kind, row.kind) << name;
        EXPECT_EQ(drawn.corners, row.corners) << name;
        EXPECT_EQ(drawn.bounds.left + drawn.bounds.right, 2 * centre.x) << name;
        EXPECT_GE(drawn.bounds.left, centre.x - size / 2) << name;
        EXPECT_GE(drawn.bounds.top, centre.y - size / 2) << name;
        EXPECT_LE(drawn.bounds.bottom, centre.y + size / 2) << name;
        EXPECT_TRUE(drawn.bounds.top < centre.y && centre.y < drawn.bounds.bottom) << name;
        // Not a speck: at least three quarters of the size across.
        EXPECT_GE(drawn.bounds.Width(), size * 3 / 4) << name;
    }
    EXPECT_EQ(shapes.size(), std::size(rows));
    // The triangles point opposite ways.
    const DrawnShape up = Drawn(SystemMarkerShape(GnssSystem::Glonass), centre, size);
    const DrawnShape down = Drawn(SystemMarkerShape(GnssSystem::Qzss), centre, size);
    EXPECT_EQ(up.bounds.top, centre.y - size / 2);
    EXPECT_EQ(down.bounds.bottom, centre.y + size / 2);
}
