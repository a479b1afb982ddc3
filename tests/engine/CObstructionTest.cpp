/*
 * Pins down obstruction polygons in tenths of a degree, where azimuth 3600 is a full turn and
 * elevation 900 the zenith. Contains is checked for the even-odd rule, half-open edges, wrapping
 * across north and extreme coordinates. The curtain is checked for its lower limit, the zenith
 * exemption, which polygon FindObstruction reports, and CopyFrom and Differs.
 */
#include "engine/CObstructionArray.h"

#include <gtest/gtest.h>

namespace
{

CObstruction Polygon(std::initializer_list<CurtainPoint> points)
{
    CObstruction o;
    o.points = points;
    return o;
}

struct PointCase {
    std::int32_t az;
    std::int32_t el;
    bool inside;
};

void ExpectContains(const CObstruction& o, std::initializer_list<PointCase> cases)
{
    for (const PointCase& c : cases)
        EXPECT_EQ(o.Contains(c.az, c.el), c.inside) << "az " << c.az << " el " << c.el;
}

TEST(CObstructionTest, FewerThanThreePointsContainNothing)
{
    ExpectContains(Polygon({}), {{0, 0, false}});
    // A two-point segment encloses no area, so even (500, 250), which lies on it, is outside.
    ExpectContains(Polygon({{0, 0}, {1000, 500}}), {{500, 250, false}, {0, 0, false}});
}

TEST(CObstructionTest, RectangleIsHalfOpen)
{
    const CObstruction box = Polygon({{1000, 100}, {2000, 100}, {2000, 400}, {1000, 400}});
    // Low-azimuth and low-elevation edges count as inside and high edges as outside, so two boxes
    // sharing an edge never both claim a point on it.
    ExpectContains(box, {
                            {1500, 250, true},
                            {1000, 250, true},  // low-azimuth edge
                            {1500, 100, true},  // low-elevation edge
                            {1000, 100, true},  // corner of both
                            {2000, 250, false}, // high-azimuth edge
                            {1500, 400, false}, // high-elevation edge
                            {999, 250, false},
                            {1500, 99, false},
                            {2500, 250, false},
                        });
}

TEST(CObstructionTest, EvenOddRule)
{
    // A pentagram: its centre is wound twice and so lies outside; its points lie inside.
    const CObstruction star = Polygon({{1500, 500}, {1206, -405}, {1976, 155}, {1024, 155}, {1794, -405}});
    ExpectContains(star, {{1500, 0, false},
                          {1500, 400, true},
                          {1150, 130, true},
                          {1850, 130, true},
                          {1300, -300, true},
                          {1500, -300, false},
                          {2100, 0, false}});

    // A concave notch.
    const CObstruction notch = Polygon({{0, 0}, {900, 0}, {900, 600}, {450, 200}, {0, 600}});
    ExpectContains(notch, {{100, 400, true}, {450, 400, false}, {450, 100, true}});
}

TEST(CObstructionTest, PolygonAcrossNorthWraps)
{
    // Azimuths 3400 to 3800 pass one turn, so the box also covers 0 up to 200: 199 is inside,
    // while 200 is on the high edge after wrapping and is not.
    const CObstruction east = Polygon({{3400, 0}, {3800, 0}, {3800, 300}, {3400, 300}});
    ExpectContains(east, {{100, 150, true},
                          {3500, 150, true},
                          {199, 150, true},
                          {200, 150, false},
                          {300, 150, false},
                          {100, 300, false}});

    const CObstruction west = Polygon({{-200, 0}, {100, 0}, {100, 300}, {-200, 300}});
    // Negative azimuths wrap the other way: -200 to 100 covers 3400 to 3600 and 0 to 100.
    ExpectContains(west, {{3500, 150, true}, {50, 150, true}, {3300, 150, false}, {150, 150, false}});

    // Drawn two turns out: reached through the second turn while the sky still overlaps it.
    const CObstruction far = Polygon({{7000, 0}, {7300, 0}, {7300, 300}, {7000, 300}});
    // 7000 to 7300 less two turns of 3600 is -200 to 100, the same span as west.
    ExpectContains(far, {{50, 150, true}, {3500, 150, true}, {200, 150, false}});
}

TEST(CObstructionTest, AbsurdCoordinatesStayDefined)
{
    // The vertices reach almost to the 32-bit limits, so differences between them do not fit in 32
    // bits; the centre must still be inside and a point below the base outside.
    const CObstruction huge = Polygon({{-2147483647, -100}, {2147483647, -100}, {0, 2147483647}});
    EXPECT_TRUE(huge.Contains(0, 0));
    EXPECT_FALSE(huge.Contains(0, -200));
}

class CurtainTest : public ::testing::Test
{
  protected:
    CObstructionArray curtain;
};

TEST_F(CurtainTest, EmptyCurtainObstructsBelowLowerLimit)
{
    // With no polygons only the lower limit obstructs, and the test expects it to start at 50
    // tenths.
    EXPECT_TRUE(curtain.IsObstructed(0, -900));
    EXPECT_TRUE(curtain.IsObstructed(1234, 49));
    EXPECT_FALSE(curtain.IsObstructed(1234, 50));
    EXPECT_FALSE(curtain.IsObstructed(3599, 900));
    EXPECT_EQ(curtain.FindObstruction(1234, 20), -1);
}

TEST_F(CurtainTest, ZenithIsNeverObstructed)
{
    curtain.obstructions.push_back(Polygon({{0, 800}, {3600, 800}, {3600, 1000}, {0, 1000}}));
    curtain.elevLowTenths = 950;
    // The limit of 950 lies above the zenith, yet 900 is clear although it is below the limit and
    // inside the band.
    EXPECT_TRUE(curtain.IsObstructed(100, 899));
    EXPECT_FALSE(curtain.IsObstructed(100, 900));
}

TEST_F(CurtainTest, LastContainingObstructionIsFound)
{
    curtain.obstructions.push_back(Polygon({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}));
    curtain.obstructions.push_back(Polygon({{500, 0}, {1500, 0}, {1500, 500}, {500, 500}}));
    curtain.obstructions.push_back(Polygon({{0, 0}, {2000, 300}}));
    // Both of the first two boxes contain azimuth 700, and the later index, 1, wins; the two-point
    // third entry contains nothing.
    EXPECT_EQ(curtain.FindObstruction(700, 100), 1);
    EXPECT_EQ(curtain.FindObstruction(200, 100), 0);
    EXPECT_EQ(curtain.FindObstruction(1700, 100), -1);
    EXPECT_TRUE(curtain.IsObstructed(700, 100));
    EXPECT_FALSE(curtain.IsObstructed(1700, 100));
    EXPECT_FALSE(curtain.IsObstructed(700, 600));
}

TEST_F(CurtainTest, CopyAndDifference)
{
    curtain.obstructions.push_back(Polygon({{0, 0}, {1000, 0}, {1000, 500}}));
    curtain.elevLowTenths = 75;

    CObstructionArray copy;
    EXPECT_TRUE(copy.Differs(curtain));
    copy.obstructions.push_back(Polygon({{1, 1}, {2, 2}, {3, 3}}));
    // CopyFrom replaces the extra polygon rather than appending, leaving exactly the source's one
    // obstruction.
    copy.CopyFrom(curtain);
    EXPECT_FALSE(copy.Differs(curtain));
    EXPECT_EQ(copy.obstructions.size(), 1u);

    copy.obstructions[0].points[2].y = 501;
    // Each case starts from a fresh copy: a changed vertex, an extra vertex, a changed limit and
    // an extra empty polygon must each make the arrays differ.
    EXPECT_TRUE(copy.Differs(curtain));
    copy.CopyFrom(curtain);
    copy.obstructions[0].points.push_back({5, 5});
    EXPECT_TRUE(copy.Differs(curtain));
    copy.CopyFrom(curtain);
    copy.elevLowTenths = 76;
    EXPECT_TRUE(copy.Differs(curtain));
    copy.CopyFrom(curtain);
    copy.obstructions.push_back(Polygon({}));
    EXPECT_TRUE(copy.Differs(curtain));
}

} // namespace
