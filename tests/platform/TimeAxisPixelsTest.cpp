// The time axis of a day-long epoch drawn with the real fonts: the dated end labels stay whole in
// the drawing rectangle, on a window of ordinary size, at a device pixel ratio of 2 and on a narrow
// window.

#include "CanvasDrawing.h"
#include "ViewDocument.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kScreenDpi = 96;
constexpr int kHeight = 560;
// The picture is wider than the drawing rectangle by this on either side, so that whatever a view
// draws beyond its rectangle shows.
constexpr int kBorder = 120;

} // namespace

class TimeAxisPixelsTest : public ViewDocumentTest
{
};

TEST_F(TimeAxisPixelsTest, DatedEndLabelsStayWholeInTheDrawing)
{
    CZeltDoc& doc = MakeViewDocument();
    doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 4, 8, 0, 0), 24 * 3600);
    ASSERT_EQ(doc.StartTimeOfDayText(), doc.EndTimeOfDayText());
    struct Case {
        int width;
        double ratio;
    };
    const Case cases[] = {{900, 1}, {900, 2}, {420, 1}, {420, 2}};
    for (const Case& c : cases) {
        for (const int view : {kViewSchedule, kViewElevation}) {
            SCOPED_TRACE(testing::Message()
                         << "width " << c.width << ", ratio " << c.ratio << ", view " << view);
            CanvasDrawing drawing(QSize(c.width + 2 * kBorder, kHeight), kScreenDpi, CanvasTarget::kPicture,
                                  c.ratio);
            QtCanvas& canvas = drawing.canvas();
            const Point topLeft = canvas.DeviceToLogical({kBorder, 0});
            const Point bottomRight = canvas.DeviceToLogical({kBorder + c.width, kHeight});
            DrawViewByIndex(view, doc, canvas, Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, -1);
            const QRect ink = InkBounds(drawing.Finish());
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GE(ink.left(), kBorder * c.ratio);
            EXPECT_LT(ink.right(), (kBorder + c.width) * c.ratio);
        }
    }
}
