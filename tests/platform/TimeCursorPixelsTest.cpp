/*
 * Draws the time cursor over the Schedule plot, with a solid black bar painted across its middle,
 * at device pixel ratios 1 and 2, and then reads the rendered pixels. Inside the bar a light pixel
 * must sit beside the cursor's column, so the cursor still shows. On the white above and below the
 * bar the column itself must be dark.
 */
#include "../engine/FakeUi.h"
#include "CanvasDrawing.h"

#include "engine/PredictionEngine.h"
#include "views/PlotLayout.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/ViewTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Thresholds on qGray's 0 to 255 grey scale: above kLight counts as light, below kDark as dark.
constexpr int kLight = 200;
constexpr int kDark = 60;

} // namespace

// The cursor crosses the Schedule's black bars: drawn on the window's pixels it must still show
// there, and stay a dark line on white.
TEST(TimeCursorPixels, ShowsOnABlackBarAndOnWhite)
{
    for (const double ratio : {1.0, 2.0}) {
        CanvasDrawing drawing(QSize(600, 400), 96, CanvasTarget::kScreen, ratio);
        QtCanvas& canvas = drawing.canvas();
        // The layout is built in logical units, so the 600 by 400 device corner is converted
        // first; at ratio 2 the logical area is smaller.
        const Point corner = canvas.DeviceToLogical({600, 400});
        const PlotLayout layout = LayoutPlot(Rect{0, 0, corner.x, corner.y}, MeasureViewMetrics(canvas),
                                             *FindTimeGraph(kViewSchedule), TimeCursorRoom(canvas));
        const Rect& p = layout.plot;
        // The bar starts halfway down the plot and is a tenth of its height tall: a plot from 20
        // to 320 gives rows 170 to 200.
        const int barTop = (p.top + p.bottom) / 2;
        const int barBottom = barTop + (p.bottom - p.top) / 10;
        canvas.FillRect({p.left, barTop, p.right, barBottom}, Brush{BrushStyle::kSolid, Rgb(0, 0, 0)});
        FakeUi ui;
        const PredictionEngine engine(ui);
        DrawTimeCursor(canvas, layout, engine, engine.StartTime() + engine.Duration() / 3);
        const Point pl = canvas.LogicalToDevice({p.left, p.top});
        const Point pr = canvas.LogicalToDevice({p.right, p.bottom});
        const Point bar = canvas.LogicalToDevice({0, barTop});
        const Point barEnd = canvas.LogicalToDevice({0, barBottom});
        // The column where the cursor is expected is a third of the plot's device width from its
        // left edge, rounded half up. This matches the time passed to DrawTimeCursor, a third of
        // the way through the duration.
        const int X = pl.x + static_cast<int>(std::floor((pr.x - pl.x) / 3.0 + 0.5));
        const QImage& image = drawing.Finish();
        const auto grey = [&](int x, int y) {
            // Coordinates are scaled by the ratio to index the finished image's pixels.
            return qGray(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
        };

        // The bar's first and last rows are left out, so only rows well inside the black are
        // tested. X+3 confirms the bar itself is still black beside the cursor.
        for (int y = bar.y + 1; y < barEnd.y - 1; ++y) {
            EXPECT_GT(std::max(grey(X - 1, y), grey(X + 1, y)), kLight) << "ratio " << ratio << ", row " << y;
            EXPECT_LT(grey(X + 3, y), kDark) << "the bar itself, row " << y;
        }
        // Two rows below the plot's top, and three rows above and below the bar, all lie on white.
        for (const int y : {pl.y + 2, bar.y - 3, barEnd.y + 3})
            EXPECT_LT(grey(X, y), kDark) << "ratio " << ratio << ", row " << y;
    }
}
