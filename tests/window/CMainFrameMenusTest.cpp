/*
 * Tests the main frame's toolbar, menus, shortcut texts, dialog commands and status bar on a frame
 * that the FrameTest fixture's StartFrame starts. Each test looks up a command's QAction through
 * frame.Action by id. It then checks that the toolbar button, the menu item and the triggered
 * dialog all lead back to that one action. ModalDialogOf lets a test open a modal dialog without
 * blocking: a zero-delay timer fires inside the dialog's own event loop, records the dialog's
 * class name and cancels it, so the call that opened it returns.
 */
#include "WindowFixture.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "widgets/CAboutDlg.h"
#include "widgets/CCurrentTimeDlg.h"
#include "widgets/CElevMinDlg.h"
#include "widgets/CEpochDlg.h"
#include "widgets/CGetAlmanacsDlg.h"
#include "widgets/CSiteDlg.h"
#include "widgets/CSvDeselectDlg.h"
#include "widgets/CTimeZoneDlg.h"
#include "widgets/LockIndicators.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Helpers shared by the menu tests, on top of the frame that FrameTest builds.
class MenusTest : public FrameTest
{
  protected:
    // Finds a top-level menu by its exact text, mnemonic ampersand included, so "&Edit" matches
    // but "Edit" does not; gives nullptr when no menu-bar entry matches.
    static QMenu* MenuNamed(CMainFrame& frame, const QString& title)
    {
        for (QAction* action : frame.menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    // Runs `open` and answers the modal dialog it shows with Cancel; the dialog's class name, or
    // nothing when none came up.
    static std::string ModalDialogOf(const std::function<void()>& open)
    {
        std::string shown;
        // The zero-delay timer can only fire once an event loop runs, and a modal dialog's exec
        // runs one, so the lambda finds the dialog already up as the active modal widget.
        QTimer::singleShot(0, [&shown] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            shown = modal->metaObject()->className();
            // Rejecting is the Cancel answer: the dialog's exec returns, so open() returns and the
            // name read above can be handed back.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        open();
        return shown;
    }
};

// The toolbar's buttons in their order; 0 is a separator.
const std::vector<int> kToolBarOrder = {
    kIdFileOpen,
    0,
    kIdFilePrint,
    kIdFilePrintPreview,
    0,
    kIdEditCopy,
    0,
    kIdEditSite,
    kIdEditEpoch,
    0,
    kIdEditCurrentTime,
    kIdDecTime,
    kIdIncTime,
    0,
    kIdEditSvs,
    kIdOptionsElevMin,
    kIdOptionsUseCurtain,
};

} // namespace

TEST_F(MenusTest, TheToolbarHoldsTheButtonsInOrderAndEachShowsItsImageInAMenu)
{
    CMainFrame& frame = StartFrame();
    const auto* toolBar = frame.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    const QList<QAction*> buttons = toolBar->actions();
    // Separators are toolbar actions too, so the count includes the zero entries of kToolBarOrder:
    // 17 in all.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(kToolBarOrder.size()));
    std::vector<QAction*> inMenus;
    // Gathers the items one level deep in each menu; a button whose action sat only in a submenu
    // would not be found.
    for (QAction* menu : frame.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions())
            inMenus.push_back(item);
    }
    for (std::size_t i = 0; i < kToolBarOrder.size(); ++i) {
        QAction* button = buttons[static_cast<qsizetype>(i)];
        if (kToolBarOrder[i] == 0) {
            EXPECT_TRUE(button->isSeparator()) << i;
            continue;
        }
        // The button must be the very QAction the command id gives, so the same object's enabled
        // and checked state drives both the button and its menu item.
        EXPECT_EQ(button, frame.Action(kToolBarOrder[i])) << i;
        EXPECT_FALSE(button->icon().isNull()) << i;
        EXPECT_NE(std::find(inMenus.begin(), inMenus.end(), button), inMenus.end())
            << button->text().toStdString() << " has no menu item";
    }
}

TEST_F(MenusTest, TheShortcutColumnListsEveryKeyFromTheLastInTheTableBack)
{
    CMainFrame& frame = StartFrame();
    struct Row {
        int id;
        const char* text;
    };
    // The text after the tab is the shortcut column; Copy shows both of its keys, and Open has no
    // tab because it has no key.
    for (const Row& row :
         {Row{kIdEditCopy, "&Copy\tCtrl+Ins, Ctrl+C"}, Row{kIdIncTime, "&Inc.Time\tNum +, +"},
          Row{kIdDecTime, "&Dec. Time\tNum -, -"}, Row{kIdFileOpen, "&Open..."}}) {
        EXPECT_EQ(frame.Action(row.id)->text().toStdString(), row.text);
    }
    EXPECT_EQ(frame.Action(kIdEditCopy)->shortcuts().size(), 2);
}

// A letter of one item alone runs it at once.
TEST_F(MenusTest, AMenuLetterRunsItsItem)
{
    CMainFrame& frame = StartFrame();
    QMenu* edit = MenuNamed(frame, QStringLiteral("&Edit"));
    ASSERT_NE(edit, nullptr);
    for (const auto& [key, dialog] :
         {std::pair{Qt::Key_S, "CSiteDlg"}, std::pair{Qt::Key_V, "CSvDeselectDlg"},
          std::pair{Qt::Key_E, "CEpochDlg"}}) {
        // The menu is popped up again each round because running an item closes it, as the check
        // below the click confirms.
        edit->popup(frame.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
        // The key goes through ModalDialogOf because the item opens a modal dialog that would
        // otherwise block the click.
        EXPECT_EQ(ModalDialogOf([&] { QTest::keyClick(edit, key); }), dialog);
        EXPECT_FALSE(edit->isVisible());
    }
}

TEST_F(MenusTest, EveryDialogIsReachedFromItsMenuItemAndItsToolbarButton)
{
    CMainFrame& frame = StartFrame();
    const auto* toolBar = frame.findChild<QToolBar*>();
    struct Row {
        int id;
        const char* dialog;
        bool onToolBar;
    };
    for (const Row& row :
         {Row{kIdEditSite, "CSiteDlg", true}, Row{kIdEditEpoch, "CEpochDlg", true},
          Row{kIdEditCurrentTime, "CCurrentTimeDlg", true}, Row{kIdEditTimeZone, "CTimeZoneDlg", false},
          Row{kIdEditSvs, "CSvDeselectDlg", true}, Row{kIdOptionsElevMin, "CElevMinDlg", true},
          Row{kIdGetAlmanacs, "CGetAlmanacsDlg", false}, Row{kIdAppAbout, "CAboutDlg", false},
          Row{kIdFindWindows, "FindWindowsDialog", false}, Row{kIdUpdateOrbits, "UpdateOrbitsDialog", false},
          Row{kIdOrbitSources, "SourcesDialog", false}}) {
        QAction* action = frame.Action(row.id);
        // Triggering the action directly goes the same way as choosing the menu item, since the
        // item is that action.
        EXPECT_EQ(ModalDialogOf([&] { action->trigger(); }), row.dialog);
        // A second opening after Cancel works the same.
        EXPECT_EQ(ModalDialogOf([&] { action->trigger(); }), row.dialog);
        if (row.onToolBar) {
            // widgetForAction gives the tool button Qt made for the action; clicking it must raise
            // the same dialog.
            QWidget* button = toolBar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << row.dialog;
            EXPECT_EQ(ModalDialogOf([&] { QTest::mouseClick(button, Qt::LeftButton); }), row.dialog);
        }
    }
    EXPECT_TRUE(view.hints.empty()) << "Cancel changes nothing";
}

// The status bar: the prompt pane across, the lock panes at its right end.
TEST_F(MenusTest, TheStatusBarEndsWithTheLockIndicators)
{
    CMainFrame& frame = StartFrame();
    const auto* locks = frame.statusBar()->findChild<LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    EXPECT_TRUE(locks->isVisible());
    // FindDirectChildrenOnly keeps labels nested inside LockIndicators from being taken for the
    // prompt label.
    const auto* prompt = frame.statusBar()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(prompt, nullptr);
    // The prompt's right edge lies left of the locks' left edge, so the lock panes sit at the
    // right end.
    EXPECT_LT(prompt->geometry().right(), locks->geometry().left());
    // The offscreen platform cannot tell the locks: every pane stays blank.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(locks->Pane(i).text().isEmpty());
}
