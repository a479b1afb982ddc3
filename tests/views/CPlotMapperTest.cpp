/*
 * Checks CPlotMapper's linear mapping from a world rectangle, whose top holds its largest value,
 * onto a device rectangle, so larger values are drawn higher. Mapped results round to the nearest
 * unit. WorldX must undo MapX for every whole sample, and MapPoints maps a vector in place.
 */
#include "views/CPlotMapper.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CPlotMapper, StartsWithTheUnitSquareOnBothSides)
{
    // Before SetRects both rectangles are the unit square, so every map and scale is the identity.
    const CPlotMapper mapper;
    EXPECT_EQ(mapper.GetDeviceRect(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(mapper.MapX(0), 0);
    EXPECT_EQ(mapper.MapX(1), 1);
    EXPECT_EQ(mapper.MapY(7), 7);
    EXPECT_EQ(mapper.ScaleY(-3), -3);
}

TEST(CPlotMapper, MapsTheWorldCornersOntoTheDeviceCorners)
{
    struct Row {
        Rect world;
    };
    const Rect device{1440, 1845, 18920, 11280};
    // Each world rectangle gives its larger value as the top, and its corners must land exactly on
    // the device corners.
    const Row rows[] = {
        {{0, 32, 120, 0}},                  // Schedule
        {{0, 26'000'000, 120, 20'000'000}}, // Range
        {{0, 1000, 120, -1000}},            // Doppler
        {{0, 2000, 120, -1000}},            // DOP
        {{-900, 900, 900, -900}},           // sky plot
    };
    for (const Row& row : rows) {
        CPlotMapper mapper;
        mapper.SetRects(device, row.world);
        EXPECT_EQ(mapper.GetDeviceRect(), device);
        EXPECT_EQ(mapper.MapX(row.world.left), device.left);
        EXPECT_EQ(mapper.MapX(row.world.right), device.right);
        EXPECT_EQ(mapper.MapY(row.world.top), device.top) << row.world.top;
        EXPECT_EQ(mapper.MapY(row.world.bottom), device.bottom) << row.world.bottom;
    }
}

TEST(CPlotMapper, DrawsLargerValuesHigherAndRoundsToTheNearest)
{
    CPlotMapper mapper;
    // 800 device units for 2000 world units is 0.4 per unit, centred at 600; across, 1200 units
    // for 120 is 10 per unit.
    mapper.SetRects({100, 200, 1300, 1000}, {0, 1000, 120, -1000});
    EXPECT_EQ(mapper.MapY(0), 600);
    EXPECT_LT(mapper.MapY(500), mapper.MapY(0));
    EXPECT_EQ(mapper.MapY(-1), 600); // 0.4 below the middle
    EXPECT_EQ(mapper.MapY(-2), 601); // 0.8 below
    EXPECT_EQ(mapper.MapX(1), 110);
    EXPECT_EQ(mapper.ScaleX(12), 120);
    // Scales are differences, so rising 500 in value is -200 in device y.
    EXPECT_EQ(mapper.ScaleY(500), -200); // upwards
    EXPECT_EQ(mapper.ScaleY(-500), 200);
}

TEST(CPlotMapper, FindsEverySampleBackFromItsDevicePosition)
{
    // Widths from about one pixel per sample up to 17480 check that WorldX recovers each of the
    // 121 samples after MapX has rounded them.
    for (const int width : {121, 500, 4321, 17480}) {
        CPlotMapper mapper;
        mapper.SetRects({37, 0, 37 + width, 100}, {0, 32, 120, 0});
        for (int k = 0; k <= 120; ++k)
            ASSERT_EQ(mapper.WorldX(mapper.MapX(k)), k) << "width " << width;
    }
}

TEST(CPlotMapper, MapsPointsInPlace)
{
    CPlotMapper mapper;
    mapper.SetRects({0, 0, 1800, 1800}, {-900, 900, 900, -900});
    std::vector<Point> points{{-900, 900}, {0, 0}, {900, -900}, {450, 0}};
    mapper.MapPoints(points);
    // The square maps one to one with y flipped, so (450, 0) goes to (1350, 900).
    EXPECT_EQ(points, (std::vector<Point>{{0, 0}, {900, 900}, {1800, 1800}, {1350, 900}}));

    std::vector<Point> none;
    mapper.MapPoints(none);
    EXPECT_TRUE(none.empty());
}
