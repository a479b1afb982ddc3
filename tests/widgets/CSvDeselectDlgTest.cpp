/*
 * Tests the satellite deselection dialog over a document with data for every system. It checks
 * that there is one grid per system, each in a group box titled with the system's name, and
 * per-system and overall Use all and Use none buttons. It also checks toggling by keyboard and
 * mouse and that EditSvs commits only on OK. The fixture imports merged navigation data, deselects
 * GPS 3 and GLONASS 5 through OnSvsConfirmed, and stores that set in `before`. Edit queues the
 * test's step with WhenModalShown before EditSvs blocks on the dialog, and returns EditSvs's
 * result. A dialog built without a document shows the single GPS grid under its older layout.
 */
#include "widgets/CSvDeselectDlg.h"
#include "../document/DocumentFixture.h"
#include "../document/MergedNavigation.h"
#include "DialogDriving.h"
#include "WidgetShot.h"
#include "widgets/CSelSvCtrl.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

namespace
{

// The position of a system's satellite number in the catalogue, which is what SvSet stores.
int Index(GnssSystem system, int number)
{
    return CatalogueIndex({system, number});
}

// The deselection dialog over the 2023-01-01 file, with GPS PRN 3 and GLONASS slot 5 deselected.
class SvDeselectSystemsTest : public DocumentTest
{
  protected:
    void SetUp() override
    {
        doc_ = &MakeDocument();
        ImportMerged2023(*doc_);
        SvSet deselected;
        deselected.Add(Index(GnssSystem::Gps, 3));
        deselected.Add(Index(GnssSystem::Glonass, 5));
        // The engine's availability is passed back unchanged, so only the deselection changes.
        doc_->OnSvsConfirmed(doc_->Engine().Available(), deselected);
        before = doc_->Engine().Deselected();
        // Cleared, so tests see only the hints that come from the dialog.
        view.hints.clear();
    }

    CZeltDoc& Doc() { return *doc_; }

    // Opens the dialog through the command and runs `step` on it; `step` closes it.
    bool Edit(std::function<void(CSvDeselectDlg&)> step)
    {
        WhenModalShown<CSvDeselectDlg>(std::move(step));
        return EditSvs(*doc_, nullptr);
    }

    SvSet before;

  private:
    CZeltDoc* doc_ = nullptr;
};

// Every system has data here, so every one is deselectable. Each grid has a cell per number, its
// available bits match the engine's count for that system, and it sits in a group box titled with
// the system's name.
TEST_F(SvDeselectSystemsTest, EverySystemWithDataHasAGridUnderItsName)
{
    const std::vector<GnssSystem> all(kGnssSystems.begin(), kGnssSystems.end());
    EXPECT_EQ(DeselectableSystems(Doc().Engine()), all);
    EXPECT_TRUE(Edit([this](CSvDeselectDlg& dialog) {
        for (const GnssSystem system : kGnssSystems) {
            SCOPED_TRACE(SystemName(system));
            const CSelSvCtrl* grid = dialog.Grid(system);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->CellCount(), MaxSatelliteNumber(system));
            EXPECT_EQ(std::popcount(grid->Available()), Doc().Engine().Available().OfSystem(system).Count());
            const auto* group = qobject_cast<const QGroupBox*>(grid->parentWidget());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title().toStdString(), SystemName(system));
        }
        // Number n is bit n − 1 in a grid: GLONASS slot 5 is bit 4 and GPS PRN 3 is bit 2.
        EXPECT_EQ(dialog.Grid(GnssSystem::Glonass)->Deselected(), quint64{1} << 4);
        EXPECT_EQ(dialog.Grid(GnssSystem::Gps)->Deselected(), quint64{1} << 2);
        // BeiDou's 63 numbers take eight rows: the last cell is below the first row's.
        const CSelSvCtrl* beiDou = dialog.Grid(GnssSystem::BeiDou);
        // Eight to a row: cell 62 is row 7, column 6; cell 55 ends row 6; cell 6 is column 6 of
        // the first row.
        EXPECT_GT(beiDou->CellRect(62).top(), beiDou->CellRect(55).bottom());
        EXPECT_EQ(beiDou->CellRect(62).left(), beiDou->CellRect(6).left());
        WidgetShot(dialog, "sv-deselect-systems-dialog");
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    // OK without a change leaves the deselection equal to `before`.
    EXPECT_EQ(Doc().Engine().Deselected(), before) << "OK without a change keeps the deselection";
}

TEST_F(SvDeselectSystemsTest, AGalileoSatelliteIsDeselectedByKeyboardAndByMouse)
{
    // Home, Down, Right and Right go 0, 8, 9, 10, and Space deselects cell 10, which is Galileo
    // 11. The click then deselects cell 35, which is Galileo 36.
    EXPECT_TRUE(Edit([](CSvDeselectDlg& dialog) {
        CSelSvCtrl* galileo = dialog.Grid(GnssSystem::Galileo);
        galileo->setFocus();
        // Home, then one row down and two to the right: Galileo 11.
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space})
            QTest::keyClick(galileo, key);
        EXPECT_EQ(galileo->FocusCell(), 10);
        EXPECT_EQ(galileo->CellText(10), QStringLiteral("Galileo 11: Deselected"));
        QTest::mouseClick(galileo, Qt::LeftButton, {}, galileo->CellRect(35).center()); // Galileo 36
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    SvSet expected = before;
    expected.Add(Index(GnssSystem::Galileo, 11));
    expected.Add(Index(GnssSystem::Galileo, 36));
    EXPECT_EQ(Doc().Engine().Deselected(), expected);
    // Mask holds the GPS bits only: 0x4 is bit 2, PRN 3.
    EXPECT_EQ(Doc().Engine().Deselected().Mask(), 0x4U) << "GPS as it was";
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

// Use none deselects all 63 BeiDou numbers, whether or not they have data. GLONASS's Use all
// clears slot 5, and QZSS's Use none then Use all leaves nothing deselected. GPS keeps PRN 3, so
// the total is 63 + 1. The per-system buttons carry no mnemonic, unlike the overall ones.
TEST_F(SvDeselectSystemsTest, AllAndNoneWorkOnTheirOwnSystemOnly)
{
    EXPECT_TRUE(Edit([](CSvDeselectDlg& dialog) {
        dialog.UseNoneButton(GnssSystem::BeiDou)->click();
        dialog.UseAllButton(GnssSystem::Glonass)->click();
        dialog.UseNoneButton(GnssSystem::Qzss)->click();
        dialog.UseAllButton(GnssSystem::Qzss)->click();
        EXPECT_EQ(dialog.UseNoneButton(GnssSystem::BeiDou)->text(), QStringLiteral("Use none"))
            << "no shared mnemonic";
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    const SvSet& deselected = Doc().Engine().Deselected();
    EXPECT_EQ(deselected.OfSystem(GnssSystem::BeiDou).Count(), 63) << "with or without data";
    EXPECT_TRUE(deselected.OfSystem(GnssSystem::Glonass).Empty());
    EXPECT_TRUE(deselected.OfSystem(GnssSystem::Qzss).Empty());
    EXPECT_EQ(deselected.OfSystem(GnssSystem::Gps), before.OfSystem(GnssSystem::Gps));
    EXPECT_EQ(deselected.Count(), 63 + 1);

    // Cancel makes EditSvs return false, and BeiDou stays fully deselected.
    EXPECT_FALSE(Edit([](CSvDeselectDlg& dialog) {
        dialog.UseAllButton(GnssSystem::BeiDou)->click();
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(Doc().Engine().Deselected().OfSystem(GnssSystem::BeiDou).Count(), 63) << "Cancel keeps it";
}

// The buttons below the grids act on every system shown at once.
TEST_F(SvDeselectSystemsTest, UseNoneAndUseAllOfEverySystem)
{
    // The overall Use none deselects every number of every shown system; the overall Use all then
    // clears the whole set.
    EXPECT_TRUE(Edit([](CSvDeselectDlg& dialog) {
        ASSERT_NE(dialog.UseNoneOverall(), nullptr);
        EXPECT_EQ(dialog.UseNoneOverall()->text(), QStringLiteral("Use &none"));
        dialog.UseNoneOverall()->click();
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    for (const GnssSystem system : DeselectableSystems(Doc().Engine()))
        EXPECT_EQ(Doc().Engine().Deselected().OfSystem(system).Count(), MaxSatelliteNumber(system))
            << SystemName(system);
    EXPECT_TRUE(Edit([](CSvDeselectDlg& dialog) {
        dialog.UseAllOverall()->click();
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(Doc().Engine().Deselected().Empty());
}

// A hidden system has no grid, and its deselection survives the dialog.
TEST_F(SvDeselectSystemsTest, HiddenSystemsKeepTheirDeselection)
{
    // One flag per system in kGnssSystems order. The expected list shows that GPS and Galileo
    // remain.
    Doc().OnSystemsConfirmed({true, false, true, false, false, false});
    EXPECT_EQ(DeselectableSystems(Doc().Engine()),
              (std::vector<GnssSystem>{GnssSystem::Gps, GnssSystem::Galileo}));
    EXPECT_TRUE(Edit([](CSvDeselectDlg& dialog) {
        EXPECT_EQ(dialog.Grid(GnssSystem::Glonass), nullptr);
        dialog.UseNoneButton(GnssSystem::Galileo)->click();
        dialog.UseAllButton(GnssSystem::Gps)->click();
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    }));
    const SvSet& deselected = Doc().Engine().Deselected();
    // GLONASS is hidden, so it has no grid, and its slot 5 stays deselected.
    EXPECT_TRUE(deselected.Contains(Index(GnssSystem::Glonass, 5)));
    EXPECT_EQ(deselected.OfSystem(GnssSystem::Galileo).Count(), 36);
    // GPS's Use all cleared PRN 3, and Galileo's Use none deselected all 36 numbers.
    EXPECT_EQ(deselected.Mask(), 0U);
}

// Without a document there is a single grid titled "Deselected SVs", buttons with mnemonics, no
// overall buttons, and no per-system grid.
TEST(SvDeselectDlg, GpsAloneKeepsTheOneGridUnderItsOldTitle)
{
    CSvDeselectDlg dialog;
    ShowActiveDialog(dialog);
    const auto* group = qobject_cast<const QGroupBox*>(dialog.Grid()->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Deselected SVs"));
    EXPECT_EQ(dialog.findChildren<CSelSvCtrl*>().size(), 1);
    EXPECT_EQ(dialog.UseAllButton()->text(), QStringLiteral("Use &all"));
    EXPECT_EQ(dialog.UseNoneButton()->text(), QStringLiteral("Use &none"));
    EXPECT_EQ(dialog.UseAllOverall(), nullptr);
    EXPECT_EQ(dialog.Grid(GnssSystem::Galileo), nullptr);
}

} // namespace
