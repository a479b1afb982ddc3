#include "views/TimeCursor.h"

#include "engine/PredictionEngine.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"

#include <cmath>

namespace
{

// The triangle, in device pixels: its base 12 pixels above the plot, 10 wide, its tip 7 above.
constexpr int kTriangleHalfWidth = 5;
constexpr int kTriangleBase = 12;
constexpr int kTriangleTip = 7;
// Pixels kept free between the caption block's last line and the triangle.
constexpr int kTriangleClearance = 2;

constexpr Pen kCursorPen{PenStyle::kSolid, 0, kBlack};
constexpr Pen kOutlinePen{PenStyle::kSolid, 0, Rgb(255, 255, 255)};

// A vertical line of one device pixel from `top` to `bottom`.
void VerticalLine(Canvas& canvas, int x, int top, int bottom)
{
    canvas.MoveTo({x, top});
    canvas.LineTo({x, bottom});
}

} // namespace

void DrawTimeCursor(Canvas& canvas, const PlotLayout& layout, const PredictionEngine& engine, GpsTime t)
{
    if (!canvas.IsScreen() || !(engine.Duration() > 0))
        return;
    const Point topLeft = canvas.LogicalToDevice({layout.plot.left, layout.plot.top});
    const Point bottomRight = canvas.LogicalToDevice({layout.plot.right, layout.plot.bottom});
    const int pl = topLeft.x;
    const int pt = topLeft.y;
    const int pr = bottomRight.x;
    const int pb = bottomRight.y;
    const double offset = std::floor((t - engine.StartTime()) * (pr - pl) / engine.Duration() + 0.5);
    if (!(offset >= 0 && offset <= pr - pl)) // also refuses a time that is not a number
        return;
    const int X = pl + static_cast<int>(offset);

    canvas.SaveState();
    canvas.UseDevicePixels();
    canvas.SelectPen(kCursorPen);
    canvas.MoveTo({X - kTriangleHalfWidth, pt - kTriangleBase});
    canvas.LineTo({X, pt - kTriangleTip});
    canvas.LineTo({X + kTriangleHalfWidth, pt - kTriangleBase});
    canvas.LineTo({X - kTriangleHalfWidth, pt - kTriangleBase});
    if (pl < X && X < pr) {
        // The outline stays off the frame's edges.
        canvas.SelectPen(kOutlinePen);
        for (const int x : {X - 1, X + 1}) {
            if (pl < x && x < pr)
                VerticalLine(canvas, x, pt, pb);
        }
        canvas.SelectPen(kCursorPen);
        VerticalLine(canvas, X, pt, pb);
    }
    canvas.RestoreState();
}

int TimeCursorRoom(const Canvas& canvas)
{
    if (!canvas.IsScreen())
        return 0;
    return canvas.DeviceToLogical({0, kTriangleBase + kTriangleClearance}).y;
}

double TimeAtPoint(const PlotLayout& layout, const PredictionEngine& engine, Point point)
{
    if (!layout.plot.Contains(point))
        return kNoTime;
    return layout.mapper.WorldX(point.x) * engine.TimeStep() + engine.StartTime();
}
