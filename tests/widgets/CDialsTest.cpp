/*
 * Checks the clock and elevation dials through hand geometry, grabbed pixels and the regions they
 * ask to repaint. Clock hands are polygons measured from the widget centre with ClockAngle,
 * AngleError and Distance against expected angles and lengths. PaintRecorder captures the region
 * of each paint event caused by SetTime or SetElevation. For the elevation dial, CountMask counts
 * hatch-coloured pixels on either side of the dial square's centre row. Dials are 160 pixels
 * square, and angles and lengths may be off by 1.5 degrees or pixels.
 */
#include "base/AngleUnits.h"
#include "widgets/CClockWnd.h"
#include "widgets/CElevationDialWnd.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr int kDialSide = 160;
constexpr double kPixelTolerance = 1.5;
constexpr double kDegreeTolerance = 1.5;

// Records the regions a widget is asked to paint.
class PaintRecorder : public QObject
{
  public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRegion> regions;

  protected:
    // Returns false so the widget still paints; only the region is copied.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// Clockwise angle from 12 o'clock of the point `to` seen from `from`, in degrees 0..360.
double ClockAngle(QPoint from, QPoint to)
{
    // Screen y grows downwards, so atan2 of dx and the upward dy measures clockwise from 12
    // o'clock. A point right of the centre gives 90, one below gives 180, and one to the left
    // gives -90, which becomes 270.
    const double degrees = std::atan2(to.x() - from.x(), from.y() - to.y()) * kDegreesPerRadian;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The smaller way round between the hand to `tip` and the expected angle, in degrees.
double AngleError(QPoint centre, QPoint tip, double expected)
{
    // Takes the shorter way round, so 359 against 0 counts as 1, and a hand at 12 matches an
    // expected 360 as well as 0.
    const double error = std::fabs(ClockAngle(centre, tip) - expected);
    return std::min(error, 360 - error);
}

double Distance(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

template <class Dial> void ShowDial(Dial& dial)
{
    dial.resize(kDialSide, kDialSide);
    dial.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dial));
}

TEST(ClockWnd, HandsAndMarkerFollowTheTime)
{
    struct Case {
        double time;
        double hourDegrees;
        double minuteDegrees;
        double secondDegrees;
        const char* marker;
    };
    // Times are in seconds. At 3599 the minute hand is just short of 12, written as 360, and the
    // second hand is at 354. At 10815 the hour hand is at 90, the minute hand at 1.5 and the
    // second hand at 90. The marker reads PM below 3600 and from 46800 on, AM in between.
    const Case cases[] = {
        {0, 0, 0, 0, "PM"},         {3599, 30, 360, 354, "PM"},  {3600, 30, 0, 0, "AM"},
        {10815, 90, 1.5, 90, "AM"}, {46799, 30, 360, 354, "AM"}, {46800, 30, 0, 0, "PM"},
    };
    CClockWnd clock;
    clock.resize(kDialSide, kDialSide);
    const QPoint centre = clock.rect().center();
    const int radius = kDialSide / 2;
    // Hand lengths follow the font: the hour hand reaches radius minus a line height and the
    // minute hand radius minus half an M width. The hour hand's tail is an M width from the
    // centre, and its sides are 2w/3 out.
    const int w = clock.fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int h = clock.fontMetrics().height();
    for (const Case& test : cases) {
        clock.SetTime(test.time);
        const QPolygon hour = clock.HourHand();
        const QPolygon minute = clock.MinuteHand();
        ASSERT_EQ(hour.size(), 4);
        ASSERT_EQ(minute.size(), 4);
        EXPECT_LT(AngleError(centre, hour[0], test.hourDegrees), kDegreeTolerance) << test.time;
        EXPECT_LT(AngleError(centre, minute[0], test.minuteDegrees), kDegreeTolerance) << test.time;
        EXPECT_LT(AngleError(centre, clock.SecondHand().p2(), test.secondDegrees), kDegreeTolerance)
            << test.time;
        EXPECT_NEAR(Distance(centre, hour[0]), radius - h, kPixelTolerance) << test.time;
        EXPECT_NEAR(Distance(centre, hour[2]), w, kPixelTolerance) << test.time;
        EXPECT_NEAR(Distance(hour[1], hour[3]), 2 * (2 * w / 3), 2 * kPixelTolerance) << test.time;
        EXPECT_NEAR(Distance(centre, minute[0]), radius - w / 2, kPixelTolerance) << test.time;
        EXPECT_NEAR(Distance(centre, minute[2]), h, kPixelTolerance) << test.time;
        EXPECT_EQ(clock.Marker(), QString::fromLatin1(test.marker)) << test.time;
    }
}

TEST(ClockWnd, ANewTimeRepaintsOnlyTheMovingPartAndTheSameTimeNothing)
{
    CClockWnd clock;
    ShowDial(clock);
    PaintRecorder recorder(clock);

    // A new time gives one repaint region that covers the centre and the marker's corner but not a
    // corner outside the disc. Setting the same time again adds no region.
    clock.SetTime(100);
    ASSERT_EQ(recorder.regions.size(), 1U);
    const QRegion& region = recorder.regions.front();
    EXPECT_TRUE(region.contains(clock.rect().center()));
    EXPECT_TRUE(region.contains(QPoint(kDialSide - 2, 2))) << "the marker's corner";
    EXPECT_FALSE(region.contains(QPoint(1, kDialSide - 2))) << "a corner outside the disc";

    clock.SetTime(100);
    EXPECT_EQ(recorder.regions.size(), 1U);
}

TEST(ClockWnd, TheSecondHandIsDrawnInTheShadowColour)
{
    CClockWnd clock;
    ShowDial(clock);
    // A quarter past the minute: the second hand points to 3 o'clock, the others near 12.
    clock.SetTime(15);
    const QImage picture = clock.grab().toImage();
    const QPoint centre = clock.rect().center();
    const QColor shadow = clock.palette().color(QPalette::Dark);
    // A quarter of the side to the right of centre lies on the second hand; the same distance to
    // the left does not.
    EXPECT_EQ(picture.pixelColor(centre + QPoint(kDialSide / 4, 0)).rgb(), shadow.rgb());
    EXPECT_NE(picture.pixelColor(centre + QPoint(-kDialSide / 4, 0)).rgb(), shadow.rgb());
}

// Pixels of the hatch colour above and below the dial's centre line.
struct MaskCount {
    int above = 0;
    int below = 0;
};

MaskCount CountMask(CElevationDialWnd& dial)
{
    const QImage picture = dial.grab().toImage();
    const QRect square = dial.DialSquare();
    MaskCount count;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            // Only exact 192, 0, 0 pixels count, and the centre row itself belongs to neither
            // half.
            if (picture.pixelColor(x, y) != QColor(192, 0, 0))
                continue;
            if (y < square.center().y())
                ++count.above;
            else if (y > square.center().y())
                ++count.below;
        }
    }
    return count;
}

TEST(ElevationDialWnd, ZeroCutsThroughTheCentreAndHatchesTheLowerHalf)
{
    CElevationDialWnd dial;
    ShowDial(dial);
    const QRect square = dial.DialSquare();
    const int r = square.width() / 2;
    ASSERT_GT(r, 0);

    // At zero elevation the cut's ends are the right and left edges of the dial square, and only
    // the lower half is hatched.
    EXPECT_EQ(dial.EndA(), square.center() + QPoint(r, 0));
    EXPECT_EQ(dial.EndB(), square.center() - QPoint(r, 0));
    const MaskCount mask = CountMask(dial);
    EXPECT_EQ(mask.above, 0);
    EXPECT_GT(mask.below, 0);
}

TEST(ElevationDialWnd, NearTheZenithAlmostTheWholeDiscIsHatched)
{
    CElevationDialWnd dial;
    ShowDial(dial);
    const MaskCount flat = CountMask(dial);

    dial.SetElevation(89.9);

    const QRect square = dial.DialSquare();
    const int r = square.width() / 2;
    EXPECT_EQ(dial.EndA(), square.center() + QPoint(0, -r + 1)) << "trunc(r sin 89.9) is r - 1";
    EXPECT_EQ(dial.EndA(), dial.EndB());
    const MaskCount steep = CountMask(dial);
    // At 89.9, each half must hold more hatching than half of what the lower half held at zero.
    EXPECT_GT(steep.above, flat.below / 2);
    EXPECT_GT(steep.below, flat.below / 2);
}

TEST(ElevationDialWnd, ANewElevationRepaintsOnlyTheDiscAndTheSameOneNothing)
{
    CElevationDialWnd dial;
    ShowDial(dial);
    PaintRecorder recorder(dial);

    dial.SetElevation(10);
    ASSERT_EQ(recorder.regions.size(), 1U);
    EXPECT_TRUE(recorder.regions.front().contains(dial.rect().center()));
    // The corner pixel (1, 1) lies outside the disc and must not be repainted.
    EXPECT_FALSE(recorder.regions.front().contains(QPoint(1, 1)));

    dial.SetElevation(10);
    EXPECT_EQ(recorder.regions.size(), 1U);
}

} // namespace
