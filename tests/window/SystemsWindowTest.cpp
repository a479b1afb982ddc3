/*
 * Checks, in a running main window, that the satellite-system switch bar is hidden while only GPS
 * is loaded and shows after merged navigation data are imported. It also checks that the bar hides
 * and shows with the View Toolbar command. The second test checks that the switches, the Options
 * menu's Systems dialog and the engine's system selection all agree after a change made from
 * either side. The fixture starts the frame through FrameTest and finds the bar as a child of the
 * frame.
 */
#include "../document/MergedNavigation.h"
#include "../widgets/DialogDriving.h"
#include "../widgets/WidgetShot.h"
#include "WindowFixture.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "widgets/SystemsDialog.h"
#include "widgets/SystemsToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <memory>

namespace
{

class SystemsWindowTest : public FrameTest
{
  protected:
    CZeltDoc& Doc() { return app_->Doc(); }

    // findChild gives the first SystemsToolBar among the frame's descendants, or nullptr when
    // there is none, which the first test asserts against.
    static SystemsToolBar* SystemsBar(CMainFrame& frame) { return frame.findChild<SystemsToolBar*>(); }
};

TEST_F(SystemsWindowTest, TheSwitchesShowOnlyWithTwoSystemsAndGoWithTheToolbar)
{
    CMainFrame& frame = StartFrame();
    SystemsToolBar* bar = SystemsBar(frame);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "GPS alone: the toolbar as it always was";

    ImportMerged2023(Doc());
    EXPECT_TRUE(bar->isVisible());
    // Equal y coordinates put the switch bar on the same row as the QToolBar that findChild
    // returns.
    EXPECT_EQ(bar->y(), frame.findChild<QToolBar*>()->y()) << "beside the toolbar";
    WidgetShot(frame, "main-window-systems");

    // Triggering the toggle twice shows that hiding the toolbar hides the switches and showing it
    // brings them back.
    frame.Action(kIdViewToolbar)->trigger();
    EXPECT_FALSE(bar->isVisible());
    frame.Action(kIdViewToolbar)->trigger();
    EXPECT_TRUE(bar->isVisible());
}

// The menu item, the dialog, the switches and the document agree whichever of them makes the change.
TEST_F(SystemsWindowTest, TheMenuDialogAndSwitchesStayInStep)
{
    CMainFrame& frame = StartFrame();
    ImportMerged2023(Doc());
    SystemsToolBar* bar = SystemsBar(frame);

    QMenu* options = nullptr;
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Options"))
            options = menu->menu();
    }
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->actions().contains(frame.Action(kIdOptionsSystems)));
    EXPECT_EQ(frame.Action(kIdOptionsSystems)->text(), QStringLiteral("S&ystems..."));

    // Clicking Galileo's button in the bar must clear Galileo in the engine's selection, which is
    // indexed by the enum value.
    QTest::mouseClick(bar->widgetForAction(bar->SystemAction(GnssSystem::Galileo)), Qt::LeftButton);
    EXPECT_FALSE(Doc().Engine().Systems()[static_cast<std::size_t>(GnssSystem::Galileo)]);

    // The letter of the menu item opens the dialog, which shows what the switch did.
    options->popup(frame.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    WhenModalShown<SystemsDialog>([](SystemsDialog& dialog) {
        EXPECT_FALSE(dialog.CheckBox(GnssSystem::Galileo)->isChecked());
        dialog.CheckBox(GnssSystem::BeiDou)->click();
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    // The dialog handler is registered before this key press opens the dialog, so its checks and
    // clicks run while the dialog is up.
    QTest::keyClick(options, Qt::Key_Y);
    // The expected selection has exactly two systems off, one from the switch and one from the
    // dialog, and the bar must reflect the dialog's change.
    EXPECT_EQ(Doc().Engine().Systems(), (SystemSelection{true, true, false, false, true, true}));
    EXPECT_FALSE(bar->SystemAction(GnssSystem::BeiDou)->isChecked());
    EXPECT_TRUE(bar->SystemAction(GnssSystem::Gps)->isChecked());
}

} // namespace
