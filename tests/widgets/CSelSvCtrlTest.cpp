/*
 * Exercises the satellite selection grid: its available and deselected bit masks, the
 * DeselectedChanged signal, toggling cells by mouse and keyboard, the text each cell reports, how
 * cells are painted, and grids sized for other GNSS systems. Bit i of a mask stands for cell i,
 * which shows number i + 1. The SelSvCtrlTest fixture shows, activates and focuses a GPS grid with
 * PRNs 1 to 24 available, so clicks and key presses reach it. Tests that need no window, or need
 * another system, build their own grid. Every point is taken from CellRect, so no test depends on
 * pixel sizes.
 */
#include "widgets/CSelSvCtrl.h"
#include "WidgetShot.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{

// Every one of the 32 GPS bits set.
constexpr quint32 kAll = 0xFFFFFFFFU;
// PRNs 1..24 have an almanac; 25..32 have none.
constexpr quint32 kFirst24 = 0x00FFFFFFU;

// Mask with only cell `index` set; index 0 is PRN 1. The shift is on 32 bits, so index must stay
// in 0..31.
quint32 Bit(int index)
{
    return quint32{1} << index;
}

class SelSvCtrlTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Sized to its hint before showing, so CellRect and CellAt describe the laid-out cells.
        grid.resize(grid.sizeHint());
        grid.SetAvailable(kFirst24);
        grid.show();
        grid.activateWindow();
        // The key tests need an active window; a failed ASSERT in SetUp stops the test before its
        // body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    // Aims at a cell's centre, away from the gaps between cells.
    void Click(int index) { QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(index).center()); }
    void Keys(std::initializer_list<Qt::Key> keys)
    {
        for (const Qt::Key key : keys)
            QTest::keyClick(&grid, key);
    }

    CSelSvCtrl grid;
};

// Each mask differs from the one before it, starting from a fresh grid whose deselection the first
// mask changes, so every SetDeselected emits exactly once. Setting the available mask to the same
// value checks that the two masks are kept apart.
TEST(SelSvCtrl, MasksRoundTrip)
{
    CSelSvCtrl grid;
    QSignalSpy changed(&grid, &CSelSvCtrl::DeselectedChanged);
    const quint32 masks[] = {Bit(0), Bit(31), 0x00010005U, kAll, 0};
    for (const quint32 mask : masks) {
        grid.SetDeselected(mask);
        EXPECT_EQ(grid.Deselected(), mask);
        grid.SetAvailable(mask);
        EXPECT_EQ(grid.Available(), mask);
        EXPECT_EQ(grid.Deselected(), mask) << "the available mask leaves the deselection alone";
    }
    // Five masks, five signals; the last one carried the final mask, 0.
    EXPECT_EQ(changed.size(), static_cast<qsizetype>(std::size(masks)));
    EXPECT_EQ(changed.last().at(0).toUInt(), 0U);

    // Already 0, so the count must not grow.
    grid.SetDeselected(0);
    EXPECT_EQ(changed.size(), static_cast<qsizetype>(std::size(masks))) << "no change, no signal";
}

// Five clicks deselect five cells and a sixth click restores one, so six signals in all. The focus
// cell follows each click.
TEST_F(SelSvCtrlTest, AClickTogglesTheCellItHitsWithOrWithoutAnAlmanac)
{
    QSignalSpy changed(&grid, &CSelSvCtrl::DeselectedChanged);
    // Corners of the grid, and PRN 25 and 32, which have no almanac.
    quint32 expected = 0;
    // With eight cells to a row, 0 and 7 end the first row, 8 starts the second, and 24 and 31 are
    // the last row's ends.
    for (const int index : {0, 7, 8, 24, 31}) {
        Click(index);
        expected |= Bit(index);
        EXPECT_EQ(grid.Deselected(), expected) << "PRN " << index + 1;
        EXPECT_EQ(grid.FocusCell(), index);
    }
    Click(24);
    EXPECT_EQ(grid.Deselected(), expected & ~Bit(24)) << "a second click takes it back";
    ASSERT_EQ(changed.size(), 6);
    EXPECT_EQ(changed.last().at(0).toUInt(), grid.Deselected());

    // Between two cells and in the legend nothing is hit.
    const QPoint gap((grid.CellRect(0).right() + grid.CellRect(1).left()) / 2, grid.CellRect(0).center().y());
    EXPECT_EQ(grid.CellAt(gap), -1);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, gap);
    // Two pixels above the bottom edge, halfway across.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(grid.width() / 2, grid.height() - 2));
    // Neither missed click emitted, so the count stays at six.
    EXPECT_EQ(changed.size(), 6);
}

// Each case begins with Home or End, so it does not depend on where the case before it left the
// focus. Traces with eight to a row: Home, Right, Right, Down goes 0, 1, 2, 10; Home and four
// Downs goes 0, 8, 16, 24, then stays there because 32 does not exist; End, Up, Left goes 31, 23,
// 22.
TEST_F(SelSvCtrlTest, KeysMoveTheFocusCellAndSpaceTogglesIt)
{
    struct Case {
        std::initializer_list<Qt::Key> keys;
        int focus;
    };
    const Case cases[] = {
        {{Qt::Key_End, Qt::Key_Home}, 0},
        {{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, 10},
        {{Qt::Key_Home, Qt::Key_Left, Qt::Key_Up}, 0},    // stays inside at the top left
        {{Qt::Key_End, Qt::Key_Right, Qt::Key_Down}, 31}, // and at the bottom right
        {{Qt::Key_End, Qt::Key_Up, Qt::Key_Left}, 22},
        {{Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 24},
        {{Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}, 31},
    };
    for (const Case& test : cases) {
        // Clears the deselection, so the expected mask is just the focus cell's bit.
        grid.SetDeselected(0);
        Keys(test.keys);
        EXPECT_EQ(grid.FocusCell(), test.focus);
        EXPECT_EQ(grid.Deselected(), 0U) << "moving toggles nothing";
        // Space toggles the focus cell; pressed twice it returns the mask to 0.
        Keys({Qt::Key_Space});
        EXPECT_EQ(grid.Deselected(), Bit(test.focus));
        Keys({Qt::Key_Space});
        EXPECT_EQ(grid.Deselected(), 0U);
    }
}

// "Used" means available and not deselected. A cell outside the available mask reads "No almanac",
// and "Deselected" is added after a comma when both apply: PRN 31 is index 30, outside kFirst24
// and in the mask.
TEST(SelSvCtrl, EachCellSaysWhatItStandsFor)
{
    CSelSvCtrl grid;
    grid.SetAvailable(kFirst24);
    grid.SetDeselected(Bit(1) | Bit(30));
    EXPECT_EQ(grid.CellText(0), QStringLiteral("PRN 1: Used"));
    EXPECT_EQ(grid.CellText(1), QStringLiteral("PRN 2: Deselected"));
    EXPECT_EQ(grid.CellText(28), QStringLiteral("PRN 29: No almanac"));
    EXPECT_EQ(grid.CellText(30), QStringLiteral("PRN 31: No almanac, Deselected"));
}

TEST_F(SelSvCtrlTest, UsedCellsAreFilledAndTheOthersHollow)
{
    // PRN 2 is deselected, PRNs 29 and 31 have no almanac, and PRN 31 is also deselected.
    grid.SetDeselected(Bit(1) | Bit(30));
    const QImage picture = WidgetShot(grid, "sv-grid");
    // A point inside the cell, off its number, its check and its cross.
    const auto inside = [&](int index) {
        const QRect cell = grid.CellRect(index);
        // One eighth of the way in from the cell's left edge, at its vertical centre.
        return picture.pixelColor(cell.left() + cell.width() / 8, cell.center().y()).rgb();
    };
    const QRgb used = inside(0);
    EXPECT_NE(used, inside(1)) << "deselected";
    EXPECT_NE(used, inside(28)) << "no almanac";
    EXPECT_NE(used, inside(30)) << "no almanac, deselected";
    // PRN 24 is the last available cell and is not deselected, so it is painted like PRN 1.
    EXPECT_EQ(used, inside(23));
    EXPECT_NE(inside(1), inside(28)) << "no almanac is shown as such";
}

// The other systems: as many cells as the system has numbers, eight to a row, the last row as far as
// the numbers go.
TEST(SelSvCtrl, AnySystemGetsACellPerNumberAndTheKeysStayInside)
{
    // Galileo is expected to have 36 cells: Home and four Downs reaches 32, and End then four
    // Lefts reaches 31, below which no cell lies. For BeiDou, End is 62 and Right stays there,
    // while eight Downs from 0 stop at 56. QZSS expects End then Up to land on 1: Up moves back
    // eight from the last cell, which means ten cells.
    struct Case {
        GnssSystem system;
        std::initializer_list<Qt::Key> keys;
        int focus;
    };
    const Case cases[] = {
        {GnssSystem::Galileo, {Qt::Key_End}, 35},
        {GnssSystem::Galileo, {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 32},
        // Numbers 33 to 36 make a short last row: nothing below 32.
        {GnssSystem::Galileo,
         {Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down},
         31},
        {GnssSystem::BeiDou, {Qt::Key_End, Qt::Key_Right}, 62},
        {GnssSystem::BeiDou,
         {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
          Qt::Key_Down, Qt::Key_Down},
         56},
        {GnssSystem::Qzss, {Qt::Key_End, Qt::Key_Up}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(SystemName(test.system));
        CSelSvCtrl grid;
        // The system is set before sizing, so the size hint is that system's.
        grid.SetSystem(test.system);
        grid.resize(grid.sizeHint());
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        EXPECT_EQ(grid.CellCount(), MaxSatelliteNumber(test.system));
        // The last cell's centre maps back to its index, including when the last row is short.
        EXPECT_EQ(grid.CellAt(grid.CellRect(grid.CellCount() - 1).center()), grid.CellCount() - 1);
        for (const Qt::Key key : test.keys)
            QTest::keyClick(&grid, key);
        EXPECT_EQ(grid.FocusCell(), test.focus);
        QTest::keyClick(&grid, Qt::Key_Space);
        // Masks are 64 bits wide here, since BeiDou's cell 62 does not fit in 32.
        EXPECT_EQ(grid.Deselected(), quint64{1} << test.focus);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(0).center());
        // Clicking cell 0 adds bit 0 to the focus cell's bit.
        EXPECT_EQ(grid.Deselected(), (quint64{1} << test.focus) | 1U);
    }
}

// Starting from BeiDou with all 63 bits available and cells 62, 0 and 2 deselected. Switching to
// NavIC keeps only bits below its cell count: AllCells is 14 ones, the deselection becomes 0x5 and
// the available mask is clipped to AllCells. Cell texts then use the NavIC name.
TEST(SelSvCtrl, ASmallerSystemDropsTheCellsItHasNot)
{
    CSelSvCtrl grid;
    grid.SetSystem(GnssSystem::BeiDou);
    grid.SetAvailable(~quint64{0} >> 1);
    grid.SetDeselected((quint64{1} << 62) | 0x5U);
    grid.SetSystem(GnssSystem::Navic);
    EXPECT_EQ(grid.Deselected(), 0x5U);
    EXPECT_EQ(grid.Available(), grid.AllCells());
    EXPECT_EQ(grid.AllCells(), (quint64{1} << 14) - 1);
    EXPECT_EQ(grid.CellText(2), QStringLiteral("NavIC 3: Deselected"));
}

} // namespace
