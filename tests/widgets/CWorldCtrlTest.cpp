/*
 * Checks how the world map widget turns pixels into degrees and clicks into picks measured in arc
 * minutes. It also covers how drags, wheel and keys pan and zoom that mapping, and what the map
 * paints. The helpers build mouse and wheel events by hand and send them straight to the widget,
 * so each event is handled before the next line runs. Every test starts from a 600 x 300 map at
 * zoom 1 showing the whole world. PositionAt and PixelOf, which take (longitude, latitude), are
 * used to read the current view back.
 */
#include "widgets/CWorldCtrl.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A 600 x 300 map shows the whole world at 600 / 360 pixels per degree, (0, 0) in the middle.
constexpr int kWidth = 600;
constexpr int kHeight = 300;
// Positions are compared in degrees. Only floating-point rounding is allowed as error.
constexpr double kDegreeTolerance = 1e-9;
// One wheel notch in angle-delta units. The tests expect each notch to zoom by 1.25.
constexpr int kWheelNotch = 120;

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position comes from the widget's own mapping, so it matches the local one.
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPointF from, QPointF to)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The press and release are joined by two moves with the left button held, so the widget sees
    // a drag rather than a click.
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void Wheel(QWidget& widget, QPointF at, int angle)
{
    // Only the vertical angle delta is set. Positive values zoom in, as the wheel test shows.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

void ExpectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), kDegreeTolerance);
    EXPECT_NEAR(actual.y(), expected.y(), kDegreeTolerance);
}

class WorldCtrlTest : public ::testing::Test
{
  protected:
    void SetUp() override { map.resize(kWidth, kHeight); }

    QPointF At(QPointF pixel) const
    {
        // An empty optional is flagged, and the origin is returned so the test can go on.
        const std::optional<QPointF> position = map.PositionAt(pixel);
        EXPECT_TRUE(position.has_value());
        return position.value_or(QPointF());
    }

    CWorldCtrl map;
};

TEST_F(WorldCtrlTest, AClickPicksTheNearestArcMinuteAndSignals)
{
    struct Row {
        QPoint pixel;
        long latitude;
        long longitude;
    };
    // 0.6 degrees (36 arc minutes) per pixel.
    const Row rows[] = {
        {{300, 150}, 0, 0},
        {{100, 50}, 3600, -7200},
        {{307, 157}, -252, 252},
        {{599, 1}, 5364, 10764},
    };
    QSignalSpy picked(&map, &CWorldCtrl::Picked);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pixel.x() << "," << row.pixel.y());
        QTest::mouseClick(&map, Qt::LeftButton, {}, row.pixel);
        EXPECT_EQ(map.PickedLatitude(), row.latitude);
        EXPECT_EQ(map.PickedLongitude(), row.longitude);
    }
    // A click fires Picked once, with nothing extra.
    EXPECT_EQ(picked.count(), std::size(rows));

    // At 0.48 degrees (28.8 arc minutes) per pixel a pick rounds rather than truncates.
    Wheel(map, {300, 150}, kWheelNotch);
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(301, 151));
    EXPECT_EQ(map.PickedLatitude(), -29);
    EXPECT_EQ(map.PickedLongitude(), 29);
}

TEST_F(WorldCtrlTest, AClickBesideTheWorldPicksNothing)
{
    // The world keeps its 600 x 300 size, so the 100 extra pixels become 50-pixel bands. y = 10 is
    // above the world and y = 60 is inside it.
    map.resize(kWidth, kHeight + 100); // the world keeps 2:1, leaving bands above and below
    QSignalSpy picked(&map, &CWorldCtrl::Picked);
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(kWidth / 2, 10));
    EXPECT_EQ(picked.count(), 0);
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(kWidth / 2, 60));
    EXPECT_EQ(picked.count(), 1);
}

TEST_F(WorldCtrlTest, ADragPansWithTheCursorAndPicksNothing)
{
    QSignalSpy picked(&map, &CWorldCtrl::Picked);
    // The whole world is in view: there is nothing to pan to.
    Drag(map, {300, 150}, {340, 170});
    // At zoom 1 a drag leaves the view unchanged. The centre still reads (0, 0).
    ExpectNear(At({300, 150}), {0, 0});

    // The plus key doubles the zoom.
    QTest::keyClick(&map, Qt::Key_Plus);
    ASSERT_EQ(map.Zoom(), 2);
    const QPointF grabbed = At({300, 150});
    Drag(map, {300, 150}, {340, 170});
    // After panning, the position grabbed at the press point sits under the release point.
    ExpectNear(At({340, 170}), grabbed);
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(WorldCtrlTest, WheelZoomKeepsThePositionUnderTheCursor)
{
    const QPointF cursor(150, 100);
    const QPointF before = At(cursor);
    QTest::mouseClick(&map, Qt::LeftButton, {}, cursor.toPoint());
    const long latitude = map.PickedLatitude();
    const long longitude = map.PickedLongitude();

    Wheel(map, cursor, 3 * kWheelNotch);
    // Three notches multiply the zoom by 1.25 three times.
    EXPECT_NEAR(map.Zoom(), std::pow(1.25, 3), kDegreeTolerance);
    // The view shifts so the position under the cursor stays the same, and a click there picks the
    // same arc minutes.
    ExpectNear(At(cursor), before);
    QTest::mouseClick(&map, Qt::LeftButton, {}, cursor.toPoint());
    EXPECT_EQ(map.PickedLatitude(), latitude);
    EXPECT_EQ(map.PickedLongitude(), longitude);

    // Zooming out past the whole world stops there and centres it again.
    Wheel(map, cursor, -10 * kWheelNotch);
    EXPECT_EQ(map.Zoom(), 1);
    ExpectNear(At({300, 150}), {0, 0});
}

TEST_F(WorldCtrlTest, KeysPanAndZoom)
{
    QTest::keyClick(&map, Qt::Key_Plus);
    QTest::keyClick(&map, Qt::Key_Plus);
    ASSERT_EQ(map.Zoom(), 4);
    const QPointF middle(300, 150);
    const QPointF start = At(middle);
    QTest::keyClick(&map, Qt::Key_Right);
    // The right key pans east, so the middle pixel then reads a larger longitude.
    EXPECT_GT(At(middle).x(), start.x());
    QTest::keyClick(&map, Qt::Key_Up);
    // The up key pans north, raising the middle's latitude.
    EXPECT_GT(At(middle).y(), start.y());
    QTest::keyClick(&map, Qt::Key_Minus);
    EXPECT_EQ(map.Zoom(), 2);
}

TEST_F(WorldCtrlTest, ShowSiteBringsASiteOutOfViewIntoView)
{
    // Four presses of the plus key double the zoom four times.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&map, Qt::Key_Plus);
    const QPointF site(100, 60); // 100 E, 60 N
    ASSERT_FALSE(QRectF(map.rect()).contains(map.PixelOf(site)));
    // ShowSite takes latitude, then longitude, in arc minutes, while PixelOf takes (longitude,
    // latitude) in degrees.
    map.ShowSite(60 * 60, 100 * 60);
    EXPECT_TRUE(QRectF(map.rect()).contains(map.PixelOf(site)));

    // A site already in view leaves the view where it is.
    const QPointF middle = At({300, 150});
    // The nearby site is already visible, so the view does not move.
    map.ShowSite(61 * 60, 101 * 60);
    ExpectNear(At({300, 150}), middle);
}

TEST_F(WorldCtrlTest, TheReadOutWritesThePositionUnderTheMouseLikeTheFields)
{
    EXPECT_TRUE(map.ReadOut().isEmpty());
    // A move with no button held updates the read-out. (100, 50) is 60° N, 120° W, as in the click
    // table.
    SendMouse(map, QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(map.ReadOut().toStdString(), "60° 0' 0.0000\"N   120° 0' 0.0000\"W");
    // Leaving the widget clears the read-out.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&map, &leave);
    EXPECT_TRUE(map.ReadOut().isEmpty());
}

// The map as painted: land where the outlines put it, water elsewhere. At 1600 x 800 the graticule runs
// every 15 degrees, clear of every place here.
TEST_F(WorldCtrlTest, TheOutlinesSeparateLandFromWater)
{
    struct Row {
        const char* place;
        double lat;
        double lon;
        bool land;
    };
    const Row rows[] = {
        {"Australia", -25, 134, true},      {"Greenland", 72, -40, true},   {"Antarctica", -85, 20, true},
        {"North Atlantic", 35, -40, false}, {"Caspian Sea", 42, 51, false}, {"Indian Ocean", -20, 80, false},
    };
    // The map is painted into an image rather than shown on screen. Colours are then sampled at
    // the pixels PixelOf gives.
    map.resize(1600, 800);
    QImage image(map.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    map.Paint(painter);
    painter.end();
    const auto colourAt = [&](double lat, double lon) {
        return image.pixelColor(map.PixelOf({lon, lat}).toPoint());
    };
    // Land and water reference colours come from points expected to be deep inside each. The
    // assert makes sure the two really differ before the rows are compared.
    const QColor land = colourAt(5, 20);    // Central Africa
    const QColor water = colourAt(5, -145); // the middle of the Pacific
    ASSERT_NE(land, water);
    for (const Row& row : rows)
        EXPECT_EQ(colourAt(row.lat, row.lon), row.land ? land : water) << row.place;
}

// Renders the map as a user sees it, at 800 x 400 and on a screen of device pixel ratio 2; saved in
// $ZELT_SHOT_DIR when it is set, for a look.
TEST_F(WorldCtrlTest, PaintsLandOceanAndTheSiteMarker)
{
    map.resize(800, 400);
    map.ShowSite(47 * 60, 8 * 60);
    map.ShowSiteMarker(true);
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    for (const int ratio : {1, 2}) {
        QImage image(map.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the device pixel ratio set, the painter still works in logical coordinates. Pixel
        // lookups therefore scale PixelOf by the ratio.
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        map.Paint(painter);
        painter.end();
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("world-map-x%1.png").arg(ratio)));

        // This lambda takes (longitude, latitude), the reverse of the one in the test above.
        const auto colourAt = [&](double lon, double lat) {
            return image.pixelColor((map.PixelOf({lon, lat}) * ratio).toPoint());
        };
        EXPECT_NE(colourAt(20, 5), colourAt(-145, 5)) << "land and ocean look alike";
        // Two distant ocean points must match, so the ocean is drawn in a single colour.
        EXPECT_EQ(colourAt(-145, 5), colourAt(-25, -35)) << "ocean is not one colour";
        // The marker's ring crosses the site's parallel six pixels east of it.
        const QPointF ring = (map.PixelOf({8, 47}) + QPointF(6, 0)) * ratio;
        // The marker ring is expected to be strongly red and low in green six logical pixels east
        // of the site.
        EXPECT_GT(image.pixelColor(ring.toPoint()).red(), 150);
        EXPECT_LT(image.pixelColor(ring.toPoint()).green(), 100);
    }
}

} // namespace
