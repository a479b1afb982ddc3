#include "widgets/WorldMapViewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr double kDegreeTolerance = 1e-9;
constexpr double kPixelTolerance = 1e-9;

void ExpectNear(QPointF actual, QPointF expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

WorldMapViewport Sized(QSize size)
{
    WorldMapViewport viewport;
    viewport.SetSize(size);
    return viewport;
}

// 600 x 300 shows the whole world at 600 / 360 pixels per degree; 600 x 400 the same world with
// bands of 50 pixels above and below it.
TEST(WorldMapViewportTest, TheWholeWorldFitsTheSizeCentredOnIt)
{
    struct Row {
        QSize size;
        QPointF lonLat;
        QPointF pixel;
    };
    const Row rows[] = {
        {{600, 300}, {0, 0}, {300, 150}},     {{600, 300}, {-180, 90}, {0, 0}},
        {{600, 300}, {180, -90}, {600, 300}}, {{600, 300}, {-120, 60}, {100, 50}},
        {{600, 400}, {-180, 90}, {0, 50}},    {{600, 400}, {180, -90}, {600, 350}},
        {{1000, 300}, {-180, 90}, {200, 0}},  {{1000, 300}, {0, 0}, {500, 150}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size.width() << "x" << row.size.height() << " "
                                        << row.lonLat.x() << "," << row.lonLat.y());
        const WorldMapViewport viewport = Sized(row.size);
        EXPECT_EQ(viewport.Zoom(), 1);
        ExpectNear(viewport.PixelOf(row.lonLat), row.pixel, kPixelTolerance);
        const std::optional<QPointF> position = viewport.PositionAt(row.pixel);
        ASSERT_TRUE(position.has_value());
        ExpectNear(*position, row.lonLat, kDegreeTolerance);
    }
    EXPECT_FALSE(Sized({600, 400}).PositionAt({300, 49}).has_value()) << "the band above the world";
    EXPECT_FALSE(Sized({1000, 300}).PositionAt({801, 150}).has_value()) << "the band east of the world";
}

// Every pixel of a zoomed and panned view maps to a position and back to the same pixel.
TEST(WorldMapViewportTest, PixelsAndPositionsRoundTripInAnyView)
{
    WorldMapViewport viewport = Sized({640, 360});
    viewport.ZoomAbout({500, 80}, 5.5);
    viewport.PanByPixels({-37.5, 12.25});
    ASSERT_GT(viewport.Zoom(), 1);
    for (const QPointF pixel :
         {QPointF(0, 0), QPointF(639.5, 359.5), QPointF(320, 180), QPointF(17.3, 301.9)}) {
        SCOPED_TRACE(testing::Message() << pixel.x() << "," << pixel.y());
        const std::optional<QPointF> position = viewport.PositionAt(pixel);
        ASSERT_TRUE(position.has_value());
        ExpectNear(viewport.PixelOf(*position), pixel, kPixelTolerance);
        EXPECT_TRUE(viewport.Shows(*position));
    }
}

TEST(WorldMapViewportTest, ZoomKeepsThePositionUnderTheAnchorWhereTheWorldAllows)
{
    struct Row {
        QPointF anchor;
        double factor;
    };
    const Row rows[] = {
        {{150, 100}, 1.25},
        {{599, 1}, 2},
        {{300, 150}, 64},
        {{20, 280}, 3.7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.anchor.x() << "," << row.anchor.y() << " x" << row.factor);
        WorldMapViewport viewport = Sized({600, 300});
        const QPointF before = viewport.PositionAt(row.anchor).value();
        viewport.ZoomAbout(row.anchor, row.factor);
        EXPECT_NEAR(viewport.Zoom(), row.factor, kDegreeTolerance);
        ExpectNear(viewport.PositionAt(row.anchor).value(), before, kDegreeTolerance);

        // Back out twice as far: the zoom stops at the whole world, which is centred again.
        viewport.ZoomAbout(row.anchor, 1 / (row.factor * row.factor));
        EXPECT_EQ(viewport.Zoom(), 1);
        ExpectNear(viewport.Centre(), {0, 0}, kDegreeTolerance);
    }

    WorldMapViewport deep = Sized({600, 300});
    deep.ZoomAbout({300, 150}, 1000);
    EXPECT_EQ(deep.Zoom(), WorldMapViewport::kMaxZoom);
}

// However far the view is moved it shows only the world, up to its edges.
TEST(WorldMapViewportTest, TheViewStaysOnTheWorld)
{
    const QRectF view(0, 0, 600, 300);
    WorldMapViewport viewport = Sized(view.size().toSize());
    viewport.ZoomAbout({300, 150}, 4);
    const QPointF centre = viewport.Centre();
    viewport.PanByPixels({50, -20});
    ExpectNear(viewport.Centre(), centre + QPointF(-50, -20) / viewport.Scale(), kDegreeTolerance);

    viewport.PanByPixels({-1e6, -1e6});
    EXPECT_NEAR(viewport.WorldRect().right(), view.right(), kPixelTolerance);
    EXPECT_NEAR(viewport.WorldRect().bottom(), view.bottom(), kPixelTolerance);

    viewport.CentreOn({-179, 89});
    EXPECT_NEAR(viewport.WorldRect().left(), view.left(), kPixelTolerance);
    EXPECT_NEAR(viewport.WorldRect().top(), view.top(), kPixelTolerance);
    EXPECT_TRUE(viewport.Shows({-179, 89}));

    // Growing the view past the zoomed world's height centres it vertically.
    viewport.SetSize({600, 1300});
    EXPECT_NEAR(viewport.Centre().y(), 0, kDegreeTolerance);
    EXPECT_NEAR(viewport.WorldRect().left(), view.left(), kPixelTolerance);
}

// A view not laid out yet has no pixels: it finds no position and moves nowhere.
TEST(WorldMapViewportTest, AnEmptyViewShowsNothingAndStaysPut)
{
    WorldMapViewport viewport;
    EXPECT_FALSE(viewport.PositionAt({0, 0}).has_value());
    viewport.ZoomAbout({10, 10}, 2);
    viewport.PanByPixels({5, 5});
    EXPECT_TRUE(std::isfinite(viewport.Centre().x()) && std::isfinite(viewport.Centre().y()));
    EXPECT_FALSE(viewport.Shows({0, 0}));
}

} // namespace
