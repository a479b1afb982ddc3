/*
 * Drives the whole application through its main frame: start-up state, pane splitting, closing and
 * focus, command routing with enabled and checked states, File > Export, the Open dialog's filters
 * and import-type choice, import messages, the recent-file list, drag and drop, deferred opening
 * and the almanac web page. AppTest builds a CZeltApp from the fixture's profile, ui, locale,
 * clock and data folder. Because the profile outlives each app, a later StartApp in the same test
 * reads what the earlier one stored, which the restart and recent-file tests rely on. Modal
 * dialogs are answered from zero-delay timers that fire inside their event loops.
 */
#include "WindowFixture.h"

#include "../almanac/ZorvaneTestEncoder.h"
#include "../base/WholeFile.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "document/AtTimeReport.h"
#include "views/ViewTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <memory>

namespace
{

// Sample files read in place from the test data folder; kOtherSemFile is a second SEM almanac so
// the recent list can hold two different entries.
const std::string kSemFile = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";
const std::string kYumaFile = std::string(ZELT_TEST_DATA) + "/almanacs/yuma-week0149-2022-02-17.txt";
const std::string kBeiDouFile = std::string(ZELT_TEST_DATA) + "/gnss/BDS_20230613.alm";
const std::string kRinexFile = std::string(ZELT_TEST_DATA) + "/gnss/brdc0010.22n";
const std::string kNanuFile = std::string(ZELT_TEST_DATA) + "/notices/gps/2022009.nnu";
const std::string kOtherSemFile = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0269-2024-06-03.txt";

// Recent files are kept as absolute paths, so expectations pass through the same QFileInfo
// conversion before comparing.
std::string Absolute(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

class AppTest : public WindowTest
{
  protected:
    CZeltApp& StartApp()
    {
        // A second StartApp in one test builds the new app first, and the assignment then releases
        // the previous one; a reference to the earlier app must not be used after that.
        app_ = std::make_unique<CZeltApp>(AppServices{profile, ui, locale, clock, DataFolder()});
        // An empty command line: no file is handed over at start-up.
        EXPECT_TRUE(app_->InitInstance(""));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        return *app_;
    }

    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        // Binary mode keeps the content's bytes exactly as given; the temporary stream closes at
        // the end of the statement, so the file is complete when the path is returned.
        const std::string path = DataFolder() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The view index of each pane in the frame's pane order, the form the pane tests compare
    // against.
    static std::vector<int> ViewIndices(const CMainFrame& frame)
    {
        std::vector<int> indices;
        for (const CZeltView* pane : frame.Panes())
            indices.push_back(pane->viewIndex);
        return indices;
    }

  private:
    std::unique_ptr<CZeltApp> app_;
};

// ------------------------------------------------------------------ start-up and panes

TEST_F(AppTest, StartsWithOneScheduleViewAndTheProgramName)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    EXPECT_EQ(ViewIndices(frame), std::vector<int>{kViewSchedule});
    EXPECT_EQ(frame.ActiveView(), frame.Panes().front());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Zeltplan"));
    EXPECT_TRUE(frame.Action(kIdViewSchedule)->isChecked());
    EXPECT_FALSE(frame.Action(kIdViewRange)->isChecked());
    EXPECT_FALSE(frame.Action(kIdDecTime)->isEnabled()) << "the time starts at the epoch's start";
    EXPECT_FALSE(frame.Action(kIdFileOpen)->icon().isNull()) << "the toolbar's icons are built in";
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/guide.html")));
    // The program's own icon, from the theme where it is installed or built in, on every window.
    EXPECT_FALSE(frame.windowIcon().pixmap(32).isNull());
}

// Help > User's guide shows the guide in a window of the program's own, with no browser needed;
// a second call brings the same window back.
TEST_F(AppTest, TheGuideOpensInAWindowOfItsOwn)
{
    CZeltApp& app = StartApp();
    app.MainFrame().OnCommand(kIdHelpGuide);
    // Re-scans the top-level widgets on each call, so every check sees only the guide windows
    // visible at that moment.
    const auto guides = [] {
        std::vector<QTextBrowser*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<QTextBrowser*>(w); browser != nullptr && browser->isVisible())
                found.push_back(browser);
        }
        return found;
    };
    ASSERT_EQ(guides().size(), 1u);
    EXPECT_TRUE(guides().front()->toPlainText().contains(QStringLiteral("Getting orbit data")));
    EXPECT_TRUE(guides().front()->toPlainText().contains(QStringLiteral("RINEX navigation")));
    // Closing only hides the guide; the second Help call must show that window again rather than
    // add a second visible one.
    guides().front()->close();
    app.MainFrame().OnCommand(kIdHelpGuide);
    EXPECT_EQ(guides().size(), 1u);
}

// The window comes back at the size and in the state it closed with: maximised stays maximised.
TEST_F(AppTest, TheWindowKeepsItsSizeAndStateAcrossARestart)
{
    CZeltApp& first = StartApp();
    first.MainFrame().resize(700, 500);
    // The platform may apply the resize after the call returns, so the test waits until the size
    // is in place before closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.MainFrame().size() == QSize(700, 500); }));
    // Closing the frame stores its geometry in the shared profile, which the next StartApp reads
    // back.
    first.MainFrame().close();
    CZeltApp& second = StartApp();
    EXPECT_EQ(second.MainFrame().size(), QSize(700, 500));

    second.MainFrame().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.MainFrame().isMaximized(); }));
    second.MainFrame().close();
    CZeltApp& third = StartApp();
    EXPECT_TRUE(third.MainFrame().isMaximized());
}

// File > Export writes the active view into the file named, in the format of its extension; a
// name of no format is refused with the reason, a cancel writes nothing.
TEST_F(AppTest, FileExportWritesTheActiveViewInTheFormatOfItsName)
{
    CZeltApp& app = StartApp();
    CZeltView& view = *app.MainFrame().ActiveView();
    QString answer;
    QString proposed;
    // The view asks this hook for the export file name in place of a save dialog; it records the
    // name offered and returns whatever answer holds.
    view.chooseExportFile = [&](const QString& offered) {
        proposed = offered;
        return answer;
    };
    const auto exportTo = [&](const std::string& name) {
        // An empty name gives a null QString, the same answer a cancelled save dialog gives.
        answer = name.empty() ? QString() : QString::fromStdString(DataFolder() + "/" + name);
        app.MainFrame().OnCommand(kIdFileExport);
    };
    const auto written = [&](const std::string& name) {
        exportTo(name);
        return ReadWholeFile(DataFolder() + "/" + name);
    };
    // Each file is checked by its leading signature, PNG and then PDF, or by an svg tag, showing
    // the extension alone picks the format.
    EXPECT_TRUE(written("schedule.png").starts_with("\x89PNG"));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("schedule.png"))) << proposed.toStdString();
    EXPECT_NE(written("schedule.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(written("schedule.pdf").starts_with("%PDF"));
    EXPECT_TRUE(ui.messages.empty());
    // A .txt name has no export format: one message explains the refusal and no file is written.
    exportTo("schedule.txt");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DataFolder() + "/schedule.txt")));
    // A cancel adds no message and writes nothing, so the count stays at one.
    exportTo("");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(AppTest, SplitOpensThePaneOnTheNextViewWrappingAfterTheLast)
{
    struct SplitCase {
        int from;
        int opens;
    };
    // Each case starts a fresh app inside the loop, so a single pane switched to c.from is split,
    // and the new pane shows c.opens; for example, Days opens AtTime.
    for (const SplitCase c : {SplitCase{kViewSchedule, kViewRange}, SplitCase{kViewAlmanac, kViewDays},
                              SplitCase{kViewDays, kViewAtTime}}) {
        CZeltApp& app = StartApp();
        CMainFrame& frame = app.MainFrame();
        // The view is changed through its own menu command, found by FindView, as a user would do
        // it.
        frame.OnCommand(FindView(c.from)->commandId);
        frame.OnCommand(kIdWindowSplit);
        EXPECT_EQ(ViewIndices(frame), (std::vector<int>{c.from, c.opens}));
    }
}

TEST_F(AppTest, PanesGrowToTwoByTwoAndNoFurther)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    frame.OnCommand(kIdWindowSplit); // a second pane in the row
    frame.OnCommand(kIdWindowSplit); // the row is full: a row below
    // The third pane is a Range view because the active Schedule pane split again, and the view
    // after Schedule is Range.
    EXPECT_EQ(ViewIndices(frame), (std::vector<int>{kViewSchedule, kViewRange, kViewRange}));
    EXPECT_EQ(frame.ActiveView(), frame.Panes().front()) << "the pane that split stays active";
    EXPECT_FALSE(frame.Action(kIdWindowSplit)->isEnabled()) << "its row is full and there are two rows";

    // Going back from the first pane wraps to the last one, the lower row's Range pane, whose row
    // still has room, so Split is enabled again.
    frame.FocusNextPane(-1);
    EXPECT_TRUE(frame.Action(kIdWindowSplit)->isEnabled());
    frame.OnCommand(kIdWindowSplit);
    // The fourth pane shows Doppler, the view after Range, the view of the pane that split.
    EXPECT_EQ(ViewIndices(frame), (std::vector<int>{kViewSchedule, kViewRange, kViewRange, kViewDoppler}));
    // Once the grid is two by two, SplitPane refuses on every pane and the count stays at four.
    for (CZeltView* pane : frame.Panes())
        EXPECT_FALSE(frame.SplitPane(*pane));
    EXPECT_EQ(frame.Panes().size(), 4U);
}

TEST_F(AppTest, DraggingADividerToTheEdgeClosesThePaneBehindIt)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    frame.OnCommand(kIdWindowSplit);
    frame.FocusNextPane(1);
    ASSERT_EQ(frame.Panes().size(), 2U);
    // Each pane's parent is the horizontal splitter of its row; that row splitter's parent is the
    // vertical splitter of rows.
    auto* row = qobject_cast<QSplitter*>(frame.Panes().front()->parentWidget());
    ASSERT_NE(row, nullptr);

    // Handle 1 is the divider between the first and second pane, since a QSplitter never shows
    // handle 0.
    QSplitterHandle* divider = row->handle(1);
    const QPoint grip(divider->width() / 2, divider->height() / 2);
    QTest::mousePress(divider, Qt::LeftButton, {}, grip);
    // Moving by the whole row width pushes the divider past the right edge, so the second pane has
    // no room left.
    QTest::mouseMove(divider, grip + QPoint(row->width(), 0));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, grip + QPoint(row->width(), 0));
    // Lets the frame's reaction to the splitter move run before the panes are counted.
    LetRepaint();

    EXPECT_EQ(ViewIndices(frame), std::vector<int>{kViewSchedule});
    // FocusNextPane(1) had made the second pane active; once it closes, the remaining pane becomes
    // the active one.
    EXPECT_EQ(frame.ActiveView(), frame.Panes().front()) << "the closed pane was the active one";
    EXPECT_TRUE(frame.Action(kIdWindowSplit)->isEnabled());
}

// Dragged to within a few pixels of the edge, a pane closes rather than staying as a sliver.
TEST_F(AppTest, ADividerDraggedNearTheEdgeClosesThePaneToo)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    frame.OnCommand(kIdWindowSplit);
    frame.OnCommand(kIdWindowSplit);
    ASSERT_EQ(frame.Panes().size(), 3U);
    const auto drag = [](QSplitter& splitter, QPoint by) {
        QSplitterHandle* divider = splitter.handle(1);
        const QPoint grip(divider->width() / 2, divider->height() / 2);
        QTest::mousePress(divider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(divider, grip + by);
        QTest::mouseRelease(divider, Qt::LeftButton, {}, grip + by);
        LetRepaint();
    };
    auto* row = qobject_cast<QSplitter*>(frame.Panes().front()->parentWidget());
    ASSERT_NE(row, nullptr);
    constexpr int kSliverPx = 12;
    // Moves the divider from its x to 12 px short of the row's right end; for a 600 px row with
    // the handle at 300, by is 600 - 300 - 12 = 288, leaving a 12 px sliver that must close as
    // well.
    drag(*row, QPoint(row->width() - row->handle(1)->x() - kSliverPx, 0));
    EXPECT_EQ(frame.Panes().size(), 2U);
    auto* rows = qobject_cast<QSplitter*>(row->parentWidget());
    ASSERT_NE(rows, nullptr);
    // Moves the rows' divider up so it lands 12 px below the top, leaving the top row a sliver;
    // that row's pane closes too.
    drag(*rows, QPoint(0, -rows->handle(1)->y() + kSliverPx));
    ASSERT_EQ(frame.Panes().size(), 1U);
    // The pane left must fill the rows splitter, at least its height less one handle width, rather
    // than leave room for a collapsed row.
    EXPECT_GT(frame.Panes().front()->height(), rows->height() - rows->handleWidth() - 1);
}

TEST_F(AppTest, UnsplitKeepsOnlyTheActivePane)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    EXPECT_FALSE(frame.Action(kIdWindowUnsplit)->isEnabled()) << "one pane has nothing to unsplit";
    frame.OnCommand(kIdWindowSplit);
    frame.OnCommand(kIdWindowSplit);
    // Going back from the first pane wraps to the last, so the pane kept is the one added last.
    frame.FocusNextPane(-1);
    CZeltView* active = frame.ActiveView();
    ASSERT_EQ(active, frame.Panes().back());
    EXPECT_TRUE(frame.Action(kIdWindowUnsplit)->isEnabled());

    // Triggering the action rather than calling OnCommand goes the way a menu click does.
    frame.Action(kIdWindowUnsplit)->trigger();
    EXPECT_EQ(frame.Panes(), std::vector<CZeltView*>{active});
    EXPECT_EQ(frame.ActiveView(), active);
    EXPECT_FALSE(frame.Action(kIdWindowUnsplit)->isEnabled());
    EXPECT_TRUE(frame.Action(kIdWindowSplit)->isEnabled());
    frame.OnCommand(kIdWindowSplit);
    EXPECT_EQ(frame.Panes().size(), 2U) << "the panes grow again from the one left";
}

// With several panes, the active one has a frame in the highlight colour; a single pane has none.
TEST_F(AppTest, TheActivePaneIsFramedInTheHighlightColour)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    const QColor highlight = frame.palette().color(QPalette::Highlight);
    // Samples five pixels just inside the pane: two at the left edge, the top middle, the right
    // edge and one pixel above the bottom; the grab is in device pixels, hence the ratio.
    const auto edgeColours = [&](const CZeltView& pane) {
        LetRepaint();
        const QImage picture = frame.grab().toImage();
        const QPoint origin = pane.mapTo(&frame, QPoint(0, 0));
        const double ratio = picture.devicePixelRatio();
        const auto at = [&](QPoint p) { return picture.pixelColor((origin + p) * ratio); };
        const QPoint middle(pane.width() / 2, pane.height() / 2);
        return std::vector<QColor>{at({0, middle.y()}), at({1, middle.y()}), at({middle.x(), 0}),
                                   at({pane.width() - 1, middle.y()}), at({middle.x(), pane.height() - 2})};
    };
    // Framed means all five pixels are the highlight colour; EXPECT_NE against it passes as soon
    // as any one sample differs.
    const std::vector<QColor> framed(5, highlight);
    EXPECT_NE(edgeColours(*frame.Panes().front()), framed) << "a single pane";

    frame.OnCommand(kIdWindowSplit);
    const std::vector<CZeltView*> panes = frame.Panes();
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_EQ(edgeColours(*panes[0]), framed);
    EXPECT_NE(edgeColours(*panes[1]), framed);
    frame.FocusNextPane(1);
    EXPECT_EQ(edgeColours(*panes[1]), framed) << "the frame follows the active pane";
    EXPECT_NE(edgeColours(*panes[0]), framed);

    // The frame goes with a pane that closes, and comes back for the next split.
    frame.OnCommand(kIdWindowUnsplit);
    // After Unsplit a single pane is left, and a single pane has no frame.
    EXPECT_NE(edgeColours(*frame.Panes().front()), framed);
    frame.OnCommand(kIdWindowSplit);
    EXPECT_EQ(edgeColours(*frame.ActiveView()), framed);
}

TEST_F(AppTest, TheFirstWindowFitsTheScreen)
{
    CZeltApp& app = StartApp();
    const CMainFrame& frame = app.MainFrame();
    const QRect available = frame.screen()->availableGeometry();
    // Needs a screen narrower than 1000 px, so fitting shows the window was shrunk; frameGeometry
    // includes the window decoration.
    ASSERT_LT(available.width(), 1000) << "the test needs a screen smaller than the window's usual size";
    EXPECT_TRUE(available.contains(frame.frameGeometry()))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height() << " on "
        << available.width() << "x" << available.height();
}

TEST_F(AppTest, F6AndShiftF6MoveThroughThePanesInTurn)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    frame.OnCommand(kIdWindowSplit);
    frame.OnCommand(kIdWindowSplit);
    const std::vector<CZeltView*> panes = frame.Panes();
    ASSERT_EQ(panes.size(), 3U);
    ASSERT_EQ(frame.ActiveView(), panes[0]);
    // Keys go to the active window, so the frame must be active before F6 can reach it.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(frame.ActiveView(), panes[1]);
    QTest::keyClick(&frame, Qt::Key_F6);
    // From panes[1], two steps reach panes[2] and then wrap to panes[0].
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(frame.ActiveView(), panes[0]) << "wraps after the last";
    // Shift+F6 goes backward, so from panes[0] it wraps to panes[2].
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame.ActiveView(), panes[2]);
    frame.OnCommand(kIdViewPolar);
    EXPECT_EQ(panes[2]->viewIndex, kViewPolar) << "commands go to the active pane";
    EXPECT_EQ(panes[0]->viewIndex, kViewSchedule);
    // F6 from panes[2] wraps to panes[0], a Schedule pane, so the view marks switch to Schedule.
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_TRUE(frame.Action(kIdViewSchedule)->isChecked()) << "the marks follow the active pane";
    EXPECT_FALSE(frame.Action(kIdViewPolar)->isChecked());
}

// ------------------------------------------------------------------ commands and their states

TEST_F(AppTest, CommandsReachTheActiveViewAndTheDocumentAndStatesFollow)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    CZeltDoc& doc = app.Doc();

    frame.OnCommand(kIdIncTime);
    // One IncTime moves the current time from the start by exactly one TimeStep, so DecTime has
    // room to step back.
    EXPECT_DOUBLE_EQ(doc.Engine().CurrentTime(), doc.Engine().StartTime() + doc.Engine().TimeStep());
    EXPECT_TRUE(frame.Action(kIdDecTime)->isEnabled());

    // VDOP and GDOP are marked as exclusive choices, and choosing VDOP also disables the 2D
    // option.
    frame.OnCommand(kIdOptionsVdop);
    EXPECT_TRUE(frame.Action(kIdOptionsVdop)->isChecked());
    EXPECT_FALSE(frame.Action(kIdOptionsGdop)->isChecked());
    EXPECT_FALSE(frame.Action(kIdOptions2D)->isEnabled());

    // A change made elsewhere reaches the menus through the document's hint.
    doc.OnDecTime();
    // Stepping back returns the time to the start, so DecTime greys out again without any command
    // passing through the frame.
    EXPECT_FALSE(frame.Action(kIdDecTime)->isEnabled());

    frame.OnCommand(kIdViewAtTime);
    // With the AtTime view active, Copy puts on the clipboard the same text AtTimeText builds from
    // the document.
    frame.OnCommand(kIdEditCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), AtTimeText(doc));
}

TEST_F(AppTest, IncTimeMovesOnlyTheCursorOfTheGraphPanes)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    CZeltView& schedule = *frame.Panes().front();
    LetRepaint();
    // PaintCounter counts the pane's paints and PictureBuilds counts rebuilds of its drawing: a
    // time step must repaint the cursor without rebuilding the picture.
    const PaintCounter counter(schedule);
    const int builds = schedule.PictureBuilds();
    frame.OnCommand(kIdIncTime);
    LetRepaint();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(schedule.PictureBuilds(), builds);
}

// ------------------------------------------------------------------ File Open and importing

TEST(OpenFileFilters, AllFormatsFirstThenEachFormatThenAllFiles)
{
    // The filter order matters because other code indexes it: 0 is all formats, 1 is ZORVANE, up
    // to All Files last, and ImportTypeForFilter maps the chosen filter back to a type.
    const QStringList filters = OpenFileFilters();
    EXPECT_EQ(
        filters,
        (QStringList{
            "All orbit and almanac files (a*.* *.raw *.txt *.bin *.d[0-9][0-9] *.al3 *.alm *.yuma *.rnx "
            "*.rnx.gz *.nav *.nav.gz *.[0-9][0-9][nglphqfci] *.[0-9][0-9][nglphqfci].gz *.xml *.agl *.nnu "
            "*.html)",
            "ZORVANE almanac (a*.*)",
            "QRNT ASCII receiver data (*.raw *.txt)",
            "QRNT binary receiver data (*.bin *.d[0-9][0-9])",
            "SEM almanac (*.al3 *.alm *.txt)",
            "YUMA almanac (*.alm *.yuma *.txt)",
            "RINEX navigation (*.rnx *.rnx.gz *.nav *.nav.gz *.[0-9][0-9][nglphqfci] "
            "*.[0-9][0-9][nglphqfci].gz)",
            "Galileo almanac XML (*.xml)",
            "GLONASS almanac (*.agl)",
            "BeiDou almanac (*.alm)",
            "NavIC almanac (*.alm)",
            "GPS outage notices (NANU) (*.nnu *.txt)",
            "Galileo outage notices (NAGU) (*.txt *.html *.xml)",
            "QZSS outage notices (NAQU) (*.txt)",
            "All Files (*)",
        }));
}

// What the dialog lists under each filter, as Qt reads its patterns.
TEST_F(AppTest, EachFilterListsTheFilesOfItsPatterns)
{
    // The names of real files, compressed ones among them.
    const QStringList orbitFiles = {"2023-06-09.xml",
                                    "BDS_20230613.alm",
                                    "BRDC00IGS_R_20230010000_01D_MN.rnx.gz",
                                    "MCCT_230613.agl",
                                    "brdc0010.22n",
                                    "brdc0010.22n.gz",
                                    "brdc0130.22g",
                                    "cssrlib_178a_rnx.nav",
                                    "igs21906.sp3",
                                    "x.23p"};
    // Empty files whose names each hit or miss some pattern; x.doc and notes.pdf match only All
    // Files.
    for (const char* name :
         {"a0001.dat", "x.raw", "x.txt", "x.bin", "x.d23", "x.doc", "x.al3", "x.alm", "x.yuma", "notes.pdf"})
        WriteFile(name, "");
    for (const QString& name : orbitFiles)
        WriteFile(name.toStdString(), "");
    QFileDialog dialog;
    // The widget-based dialog is needed, since only it has the listView child that the test reads.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(OpenFileFilters());
    dialog.setDirectory(QString::fromStdString(DataFolder()));
    const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    const auto listed = [&] {
        QStringList names;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            // Only enabled rows count, since the dialog may show files outside the filter greyed
            // out instead of hiding them.
            if (model->flags(index).testFlag(Qt::ItemIsEnabled))
                names << index.data().toString();
        }
        names.sort();
        return names;
    };
    const QStringList filters = OpenFileFilters();
    // Filter 0 lists every name except igs21906.sp3, x.doc and notes.pdf; the SEM filter (4) and
    // the BeiDou filter (9) both take BDS_20230613.alm and x.alm by their .alm ending.
    const std::vector<std::pair<int, QStringList>> cases = {
        {0,
         {"2023-06-09.xml", "BDS_20230613.alm", "BRDC00IGS_R_20230010000_01D_MN.rnx.gz", "MCCT_230613.agl",
          "a0001.dat", "brdc0010.22n", "brdc0010.22n.gz", "brdc0130.22g", "cssrlib_178a_rnx.nav", "x.23p",
          "x.al3", "x.alm", "x.bin", "x.d23", "x.raw", "x.txt", "x.yuma"}},
        {1, {"a0001.dat"}},
        {3, {"x.bin", "x.d23"}},
        {4, {"BDS_20230613.alm", "x.al3", "x.alm", "x.txt"}},
        {6,
         {"BRDC00IGS_R_20230010000_01D_MN.rnx.gz", "brdc0010.22n", "brdc0010.22n.gz", "brdc0130.22g",
          "cssrlib_178a_rnx.nav", "x.23p"}},
        {9, {"BDS_20230613.alm", "x.alm"}},
    };
    for (const auto& [filter, expected] : cases) {
        dialog.selectNameFilter(filters[filter]);
        // Waits because the dialog's directory model fills in the background after each filter
        // change.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == expected; }))
            << filters[filter].toStdString() << ": " << listed().join(' ').toStdString();
    }
}

TEST_F(AppTest, TheChosenFilterGivesTheImportTypeAndTheOthersGuessIt)
{
    // A 2240-byte file named a0001.alm, which the all-formats filter must guess as ZORVANE while
    // the SEM filter still reads it as SEM.
    const std::string zorvaneSized = WriteFile("a0001.alm", std::string(2240, 'x'));
    const QStringList filters = OpenFileFilters();
    struct FilterCase {
        QString filter;
        std::string path;
        ImportType expected;
    };
    // An explicit format filter decides the type even for SEM content, unless the content is
    // surely BeiDou, RINEX or NANU; the all-formats filter, All Files and an empty filter guess
    // from the content.
    const FilterCase cases[] = {
        {filters[1], kSemFile, ImportType::Zorvane},
        {filters[2], kSemFile, ImportType::QrntAscii},
        {filters[3], kSemFile, ImportType::QrntBinary},
        {filters[4], zorvaneSized, ImportType::Sem},
        {filters[5], kSemFile, ImportType::Yuma},
        // As other dialogs give it back: by its name alone, or with its spaces changed.
        {QStringLiteral("YUMA almanac"), kSemFile, ImportType::Yuma},
        {QStringLiteral(" QRNT  binary receiver data (*.bin *.d[0-9][0-9])"), kSemFile,
         ImportType::QrntBinary},
        // A file whose content names its format beyond doubt is read as that, whatever filter was chosen.
        {filters[5], kBeiDouFile, ImportType::BeiDouAlmanac},
        {filters[4], kRinexFile, ImportType::Rinex},
        {filters[6], kRinexFile, ImportType::Rinex},
        {filters[0], kYumaFile, ImportType::Yuma},
        {filters[0], zorvaneSized, ImportType::Zorvane},
        {filters[0], kBeiDouFile, ImportType::BeiDouAlmanac},
        {filters.back(), kSemFile, ImportType::Sem},
        {filters.back(), DataFolder() + "/missing", ImportType::QrntAscii},
        {filters[0], kNanuFile, ImportType::Nanu},
        {filters[4], kNanuFile, ImportType::Nanu},
        {QString(), kSemFile, ImportType::Sem},
    };
    // The third argument is the type used when nothing can be guessed, as the missing file under
    // All Files shows.
    for (const FilterCase& c : cases)
        EXPECT_EQ(ImportTypeForFilter(c.filter, c.path, ImportType::QrntAscii), c.expected)
            << c.filter.toStdString() << " " << c.path;
}

// File > Open on a full ZORVANE image (GPS and GLONASS parts) with the ZORVANE filter chosen.
TEST_F(AppTest, FileOpenImportsAFullZorvaneImageWithItsFilter)
{
    CZeltApp& app = StartApp();
    // An image with one good record, so exactly one satellite is expected to be available after
    // the import.
    const auto image = ZorvaneTestEncoder::EncodeFile({ZorvaneTestEncoder::GoodRecord()});
    const std::string path = WriteFile("a0001.dat", std::string(image.begin(), image.end()));
    // Starting from Sem shows that the filter chosen in the dialog, not the previous type, decides
    // the import.
    app.importType = ImportType::Sem;
    bool answered = false;
    // The timer fires inside the file dialog's exec; answered stays false if no file dialog ever
    // came up.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->selectNameFilter(OpenFileFilters()[1]);
        dialog->selectFile(QString::fromStdString(path));
        // QFileDialog's own accept is reached through its base.
        static_cast<QDialog*>(dialog)->accept();
        answered = true;
    });
    app.MainFrame().OnCommand(kIdFileOpen);
    ASSERT_TRUE(answered) << "no file dialog came up";
    EXPECT_EQ(app.importType, ImportType::Zorvane);
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(path)});
    EXPECT_EQ(app.Doc().Engine().Available().Count(), 1);
    // The guessed ways of opening know it too.
    app.importType = ImportType::Sem;
    EXPECT_TRUE(app.OpenDocumentFile(path));
    EXPECT_EQ(app.importType, ImportType::Zorvane);
}

// The dialog opens in the receiver files' folder at first, then where the user last took a file from,
// and back in the first when that folder is gone.
TEST_F(AppTest, FileOpenOpensWhereTheLastFileCameFrom)
{
    CZeltApp& app = StartApp();
    const std::string path = WriteFile("x.alm", ReadWholeFile(kYumaFile));
    // Opens File > Open and returns the folder the dialog started in, choosing the given file or
    // cancelling when it is empty.
    const auto openIn = [&](const std::string& chosen) {
        QString folder;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // The canonical path resolves links, so it compares with data, which is made canonical
            // the same way.
            folder = QDir(dialog->directory()).canonicalPath();
            if (chosen.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(chosen));
            static_cast<QDialog*>(dialog)->accept();
        });
        app.MainFrame().OnCommand(kIdFileOpen);
        return folder.toStdString();
    };
    const std::string data = QDir(QString::fromStdString(DataFolder())).canonicalPath().toStdString();
    // The first opening starts in the raw subfolder; the file chosen lies in the data folder, so
    // the next opening starts there.
    EXPECT_EQ(openIn(path), data + "/raw");
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(path)});
    EXPECT_EQ(openIn({}), data);
    // Points the remembered folder at one that does not exist, so the dialog falls back to the raw
    // folder.
    profile.WriteString("Options", "OpenFolder", data + "/gone");
    EXPECT_EQ(openIn({}), data + "/raw");
}

TEST_F(AppTest, AnImportNamesTheFileInTheTitleAndTheRecentFiles)
{
    CZeltApp& app = StartApp();
    // Set before the import so the test can show that an import resets the next view to Schedule.
    app.Doc().nextViewIndex = kViewPolar;
    EXPECT_TRUE(app.OpenDocumentFile(kSemFile));
    EXPECT_EQ(app.importType, ImportType::Sem);
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan - sem-week0238-2023-10-29.txt"));
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(kSemFile)});
    // The list is also stored in the profile under Recent File List, newest as File1.
    EXPECT_EQ(profile.GetString("Recent File List", "File1", ""), Absolute(kSemFile));
    EXPECT_EQ(app.Doc().nextViewIndex, kViewSchedule);
    EXPECT_TRUE(ui.messages.empty());
}

// Each import says which systems it replaced and the date of their newest data; the title names the
// one file the data come from, or says they come from several.
TEST_F(AppTest, AnImportSaysWhichSystemsItReplacedAndTheTitleWhereTheDataComeFrom)
{
    CZeltApp& app = StartApp();
    const std::string merged = std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
    // A merged broadcast file replaces all six systems, dated with its data's newest day.
    ASSERT_TRUE(app.OpenDocumentFile(merged));
    EXPECT_EQ(app.MainFrame().windowTitle(),
              QStringLiteral("Zeltplan - BRDC00IGS_R_20230010000_01D_MN.rnx.gz"));
    EXPECT_EQ(app.MainFrame().statusBar()->currentMessage().toStdString(),
              "Imported from " + merged +
                  ". Replaced: GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC of 2023-01-01.");

    ASSERT_TRUE(app.OpenDocumentFile(kSemFile));
    // The SEM import replaces only GPS, so the data now come from two files and the title says
    // "several files".
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan - several files"));
    EXPECT_EQ(app.MainFrame().statusBar()->currentMessage().toStdString(),
              "Imported from " + kSemFile + ". Replaced: GPS of 2023-10-29.");

    // The broadcast file again replaces every system: one file again.
    ASSERT_TRUE(app.OpenDocumentFile(merged));
    EXPECT_EQ(app.MainFrame().windowTitle(),
              QStringLiteral("Zeltplan - BRDC00IGS_R_20230010000_01D_MN.rnx.gz"));
}

TEST_F(AppTest, AFileThatCannotBeOpenedSaysWhyAndChangesNothing)
{
    CZeltApp& app = StartApp();
    const int available = app.Doc().Engine().Available().Count();
    const std::string missing = DataFolder() + "/missing.txt";
    // The type is given explicitly; the missing file is reported in a message box, and no state
    // changes.
    EXPECT_FALSE(app.OpenDocumentFile(missing, ImportType::Sem));
    EXPECT_EQ(ui.messages, std::vector<std::string>{missing + " was not found."});
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan"));
    EXPECT_TRUE(app.RecentFiles().empty());
    EXPECT_EQ(app.Doc().Engine().Available().Count(), available);
}

TEST_F(AppTest, ADamagedFileImportsWhatIsSoundAndSaysWhatItSkippedInTheStatusBar)
{
    CZeltApp& app = StartApp();
    const std::string sem = ReadWholeFile(kSemFile);
    // Cuts the SEM file at its middle byte, inside some record.
    const std::size_t cut = sem.size() / 2;
    const std::string half = WriteFile("half.txt", sem.substr(0, cut));
    EXPECT_TRUE(app.OpenDocumentFile(half));
    const int kept = app.Doc().Engine().Available().Count();
    EXPECT_GT(kept, 10);
    // The header announces 31 records; the cut one and those behind it are skipped.
    const std::size_t damage = sem.rfind("\n\n", cut) + 2;
    // The skipped count is the 31 announced records less those kept.
    EXPECT_EQ(app.MainFrame().statusBar()->currentMessage().toStdString(),
              "Imported from " + half + ", but " + std::to_string(31 - kept) +
                  " records were skipped: the file makes no sense from byte " + std::to_string(damage) +
                  " on. Replaced: GPS of 2023-10-29.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, ANavigationFileCutShortImportsWhatCameBeforeAndSaysSoInTheStatusBar)
{
    CZeltApp& app = StartApp();
    const std::string whole =
        ReadWholeFile(std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    // The first 300000 bytes of the compressed file, so decompression stops early and only the
    // records before that point are read.
    const std::string cut = WriteFile("cut.rnx.gz", whole.substr(0, 300'000));
    EXPECT_TRUE(app.OpenDocumentFile(cut));
    EXPECT_GT(app.Doc().Engine().Available().OfSystem(GnssSystem::Galileo).Count(), 0);
    // Only Galileo and BeiDou are named as replaced, the systems the imported records cover.
    EXPECT_EQ(app.MainFrame().statusBar()->currentMessage().toStdString(),
              "Imported from " + cut +
                  ", but the file could not be read to its end: only the records before that point were "
                  "imported. Replaced: Galileo, BeiDou of 2023-01-01.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, AFileWithoutAnAlmanacChangesNothingAndSaysWhyInTheStatusBar)
{
    CZeltApp& app = StartApp();
    // The whole system mask is compared, so any system replaced or dropped would show.
    const std::uint32_t available = app.Doc().Engine().Available().Mask();
    const std::string notes = WriteFile("notes.txt", "no almanac in here\n");
    EXPECT_FALSE(app.OpenDocumentFile(notes));
    // The .txt file is tried as SEM and yields nothing; the reason goes to the status bar rather
    // than a message box.
    EXPECT_EQ(app.MainFrame().statusBar()->currentMessage().toStdString(),
              "No almanac imported: " + notes + " holds nothing usable as a SEM almanac file.");
    EXPECT_TRUE(ui.messages.empty()) << "no message box to dismiss";
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan"));
    EXPECT_TRUE(app.RecentFiles().empty());
    EXPECT_EQ(app.Doc().Engine().Available().Mask(), available);
}

TEST_F(AppTest, RecentFilesKeepTheLastFourAndDropOneThatNoLongerImports)
{
    // Seeding the profile before StartApp shows the list is loaded at start-up, with its first
    // menu entry enabled.
    profile.WriteString("Recent File List", "File1", Absolute(kOtherSemFile));
    CZeltApp& app = StartApp();
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(kOtherSemFile)});
    EXPECT_TRUE(app.MainFrame().Action(kIdFileMru1)->isEnabled());

    std::vector<std::string> copies;
    // Five SEM copies imported in turn; the list keeps the four newest, copy4 to copy1, and copy0
    // drops out.
    for (int i = 0; i < 5; ++i) {
        copies.push_back(WriteFile("copy" + std::to_string(i) + ".txt", ""));
        std::filesystem::copy_file(kSemFile, copies.back(),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(app.OpenDocumentFile(copies.back()));
    }
    // Opening copy2 again moves it to the front without duplicating it: copy2, copy4, copy3,
    // copy1.
    ASSERT_TRUE(app.OpenDocumentFile(copies[2]));
    EXPECT_EQ(app.RecentFiles(), (std::vector<std::string>{Absolute(copies[2]), Absolute(copies[4]),
                                                           Absolute(copies[3]), Absolute(copies[1])}));

    std::filesystem::remove(copies[4]);
    // The second entry is the deleted copy4; its import fails, so it leaves the list, File4 is
    // blanked in the profile and the fourth menu entry is hidden.
    app.MainFrame().OnCommand(kIdFileMru1 + 1);
    EXPECT_EQ(app.RecentFiles(),
              (std::vector<std::string>{Absolute(copies[2]), Absolute(copies[3]), Absolute(copies[1])}));
    EXPECT_EQ(profile.GetString("Recent File List", "File4", "unset"), "");
    EXPECT_FALSE(app.MainFrame().Action(kIdFileMru1 + 3)->isVisible());
}

TEST_F(AppTest, ADroppedFileIsImportedWithItsTypeGuessed)
{
    CZeltApp& app = StartApp();
    // A drop guesses the type from the file and ignores the type last chosen.
    app.importType = ImportType::QrntBinary;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kSemFile))});
    const QPoint where(100, 100);
    // Qt delivers a drop only after an accepted drag enter, so the enter is checked first.
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&app.MainFrame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&app.MainFrame(), &drop);
    EXPECT_EQ(app.importType, ImportType::Sem);
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(kSemFile)});
}

TEST_F(AppTest, AHandedOverFileWaitsForTheOpenDialogToClose)
{
    CZeltApp& app = StartApp();
    // A modal dialog is open, so files handed over must wait instead of being imported at once.
    QDialog dialog(&app.MainFrame());
    dialog.setModal(true);
    dialog.show();
    // nullopt lets the type be guessed; the second file names its type.
    app.OpenWhenIdle(kSemFile, std::nullopt);
    app.OpenWhenIdle(kOtherSemFile, ImportType::Sem);
    // After 100 ms with the dialog still up, nothing has been imported.
    QTest::qWait(100);
    EXPECT_TRUE(app.RecentFiles().empty());

    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.RecentFiles().size() == 2; }));
    // In the order they came.
    EXPECT_EQ(app.RecentFiles(), (std::vector<std::string>{Absolute(kOtherSemFile), Absolute(kSemFile)}));
    EXPECT_TRUE(ui.messages.empty());
}

// ------------------------------------------------------------------ confirmations and the browser

// Takes the address a browser is asked to open.
class AddressCatcher : public QObject
{
    Q_OBJECT

  public:
    // Each address handed to Open, in order of arrival.
    QList<QUrl> opened;

  public Q_SLOTS:
    // The slot name must match the "Open" passed to setUrlHandler, which calls it with each URL of
    // that scheme.
    void Open(const QUrl& url) { opened << url; }
};

TEST_F(AppTest, GetAlmanacsSaysSoWhenNoBrowserOpensThePage)
{
    CZeltApp& app = StartApp();
    // Accepts the confirmation the Get Almanacs command shows before opening the page.
    const auto answerOk = [] {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
    };
    // The offscreen platform has no browser.
    profile.WriteString("Web", "Almanacs", "zeltplan-test://almanacs");
    // The page address comes from the profile's Web/Almanacs entry, here a scheme with no handler.
    answerOk();
    app.MainFrame().OnCommand(kIdGetAlmanacs);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"No web browser could be started to open zeltplan-test://almanacs."});

    ui.messages.clear();
    AddressCatcher browser;
    // Registering a handler for the scheme routes the open request to browser.Open, so the page
    // counts as opened.
    QDesktopServices::setUrlHandler(QStringLiteral("zeltplan-test"), &browser, "Open");
    answerOk();
    app.MainFrame().OnCommand(kIdGetAlmanacs);
    // The handler is removed before browser goes out of scope at the end of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("zeltplan-test"));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("zeltplan-test://almanacs"))});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, SaveAsDefaultsConfirmsInTheStatusBar)
{
    CZeltApp& app = StartApp();
    CMainFrame& frame = app.MainFrame();
    // The status bar starts with no message, so the one after the command must come from it.
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
    frame.OnCommand(kIdOptionsSaveAsDefaults);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("The options are saved as defaults."));
}

} // namespace

#include "CZeltAppTest.moc"
