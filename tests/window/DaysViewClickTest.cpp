#include "WindowFixture.h"
#include "planning/WindowCriteriaProfile.h"
#include "views/DaysView.h"
#include "views/ViewTable.h"
#include "widgets/CZeltView.h"

#include <QImage>
#include <QPainter>

namespace
{

constexpr int kViewWidthPx = 900;
constexpr int kViewHeightPx = 600;

using DaysClickTest = WindowTest;

// A click on a day's row makes the minute under it the epoch's start; the duration stays.
TEST_F(DaysClickTest, AClickOnARowMovesTheEpochToThatDayAndTime)
{
    CZeltDoc& doc = MakeWindowDocument();
    WindowCriteria criteria;
    criteria.days = 4;
    WriteWindowCriteria(profile, criteria, kDopGdop);
    doc.nextViewIndex = kViewDays;
    CZeltView window(doc);
    window.resize(kViewWidthPx, kViewHeightPx);
    window.OnInitialUpdate();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The rows in the window's pixels, laid out as the renderer lays them out.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter, CanvasDevice{window.logicalDpiX(), window.logicalDpiY(), CanvasTarget::kScreen,
                                          Rgb(255, 255, 255), window.logicalDpiX()});
    const Point corner = canvas.DeviceToLogical({window.width(), window.height()});
    const DaysLayout layout = LayoutDays(MeasureViewMetrics(canvas), Rect{0, 0, corner.x, corner.y}, 4);
    const GpsTime midnight = FirstMidnight(doc.Engine());

    const Point header = canvas.LogicalToDevice({layout.plot.left + 10, layout.plot.top / 2});
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(header.x, header.y));
    EXPECT_DOUBLE_EQ(doc.Engine().StartTime(), kEpochStart);
    EXPECT_TRUE(view.hints.empty());

    const Point onRow2 =
        canvas.LogicalToDevice({layout.MinuteX(15 * 60) + 1, (layout.RowTop(2) + layout.RowBottom(2)) / 2});
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(onRow2.x, onRow2.y));
    const double minutes = (doc.Engine().StartTime() - (midnight + 2 * kSecondsPerDay)) / 60;
    // A pixel spans a minute or two at this width.
    EXPECT_NEAR(minutes, 15 * 60, 3);
    EXPECT_DOUBLE_EQ(doc.Engine().Duration(), kEpochS);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

} // namespace
