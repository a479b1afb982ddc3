/*
 * Checks TextBox, which places a text's extent around its anchor according to the alignment flags.
 * It also checks BoundsCanvas, which wraps another canvas and grows one bounding rectangle with
 * every drawing call. Only state reaches the wrapped canvas, which still supplies the text extents
 * and the device-to-logical mapping.
 */
#include "views/BoundsCanvas.h"
#include "RecordingCanvas.h"
#include "views/TextBox.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextBox, FollowsTheAlignment)
{
    const Point p{100, 200};
    const Size extent{40, 10};
    EXPECT_EQ(TextBox(p, extent, kTaLeft | kTaTop), (Rect{100, 200, 140, 210}));
    EXPECT_EQ(TextBox(p, extent, kTaRight | kTaBottom), (Rect{60, 190, 100, 200}));
    // A 40 × 10 box centred on x = 100 runs from 80 to 120, and on the baseline it starts 8 above
    // the anchor, at 192.
    EXPECT_EQ(TextBox(p, extent, kTaCenter | kTaBaseline), (Rect{80, 192, 120, 202}));
}

// Everything drawn counts, in logical units also where it was drawn in device pixels; nothing
// reaches the measured canvas but its state.
TEST(BoundsCanvas, MeasuresEveryKindOfDrawingAndDrawsNothing)
{
    RecordingCanvas measured;
    BoundsCanvas bounds(measured);
    EXPECT_FALSE(bounds.Bounds().has_value());
    bounds.MoveTo({10, 20});
    EXPECT_FALSE(bounds.Bounds().has_value()) << "a move draws nothing";
    bounds.LineTo({30, 5});
    // The move's start point counts once a line is drawn from it.
    EXPECT_EQ(bounds.Bounds(), (Rect{10, 5, 30, 20}));
    bounds.SetTextAlign(kTaRight | kTaTop);
    bounds.TextOut({0, 0}, "ab");
    const Size ab = measured.GetTextExtent("ab");
    // Right-aligned at the origin, "ab" reaches its own width to the left.
    EXPECT_EQ(bounds.Bounds(), (Rect{-ab.cx, 0, 30, std::max(20, ab.cy)}));

    bounds.SaveState();
    bounds.UseDevicePixels();
    bounds.FillRect(Rect{0, 0, 100, 100}, Brush{});
    bounds.RestoreState();
    // The fill was in device pixels, so its corner is compared after the measured canvas turns
    // (100, 100) into logical units.
    const Point corner = measured.DeviceToLogical({100, 100});
    EXPECT_EQ(bounds.Bounds()->right, corner.x);
    EXPECT_EQ(bounds.Bounds()->bottom, corner.y);
    bounds.Ellipse(Rect{-ab.cx - 50, 0, 0, 10});
    EXPECT_EQ(bounds.Bounds()->left, -ab.cx - 50);

    for (const CanvasCall& call : measured.Calls()) {
        EXPECT_NE(call.kind, CallKind::kLineTo);
        EXPECT_NE(call.kind, CallKind::kTextOut);
        EXPECT_NE(call.kind, CallKind::kFillRect);
        EXPECT_NE(call.kind, CallKind::kEllipse);
    }
}

} // namespace
