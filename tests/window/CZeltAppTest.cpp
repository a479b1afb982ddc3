#include "WindowFixture.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "document/AtTimeReport.h"
#include "views/ViewTable.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSplitter>
#include <QUrl>

#include <fstream>
#include <memory>

namespace
{

const std::string kSemFile = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";
const std::string kYumaFile = std::string(ZELT_TEST_DATA) + "/almanacs/yuma-week0149-2022-02-17.txt";
const std::string kOtherSemFile = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0269-2024-06-03.txt";

std::string Absolute(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

class AppTest : public WindowTest
{
  protected:
    CZeltApp& StartApp()
    {
        app_ = std::make_unique<CZeltApp>(AppServices{profile, ui, locale, clock, DataFolder()});
        EXPECT_TRUE(app_->InitInstance(""));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        return *app_;
    }

    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::string path = DataFolder() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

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
}

TEST_F(AppTest, SplitOpensThePaneOnTheNextViewWrappingAfterTheLast)
{
    struct SplitCase {
        int from;
        int opens;
    };
    for (const SplitCase c : {SplitCase{kViewSchedule, kViewRange}, SplitCase{kViewAlmanac, kViewDays},
                              SplitCase{kViewDays, kViewAtTime}}) {
        CZeltApp& app = StartApp();
        CMainFrame& frame = app.MainFrame();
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
    EXPECT_EQ(ViewIndices(frame), (std::vector<int>{kViewSchedule, kViewRange, kViewRange}));
    EXPECT_EQ(frame.ActiveView(), frame.Panes().front()) << "the pane that split stays active";
    EXPECT_FALSE(frame.Action(kIdWindowSplit)->isEnabled()) << "its row is full and there are two rows";

    frame.FocusNextPane(-1);
    EXPECT_TRUE(frame.Action(kIdWindowSplit)->isEnabled());
    frame.OnCommand(kIdWindowSplit);
    EXPECT_EQ(ViewIndices(frame), (std::vector<int>{kViewSchedule, kViewRange, kViewRange, kViewDoppler}));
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
    auto* row = qobject_cast<QSplitter*>(frame.Panes().front()->parentWidget());
    ASSERT_NE(row, nullptr);

    QSplitterHandle* divider = row->handle(1);
    const QPoint grip(divider->width() / 2, divider->height() / 2);
    QTest::mousePress(divider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(divider, grip + QPoint(row->width(), 0));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, grip + QPoint(row->width(), 0));
    LetRepaint();

    EXPECT_EQ(ViewIndices(frame), std::vector<int>{kViewSchedule});
    EXPECT_EQ(frame.ActiveView(), frame.Panes().front()) << "the closed pane was the active one";
    EXPECT_TRUE(frame.Action(kIdWindowSplit)->isEnabled());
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
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(frame.ActiveView(), panes[1]);
    QTest::keyClick(&frame, Qt::Key_F6);
    QTest::keyClick(&frame, Qt::Key_F6);
    EXPECT_EQ(frame.ActiveView(), panes[0]) << "wraps after the last";
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame.ActiveView(), panes[2]);
    frame.OnCommand(kIdViewPolar);
    EXPECT_EQ(panes[2]->viewIndex, kViewPolar) << "commands go to the active pane";
    EXPECT_EQ(panes[0]->viewIndex, kViewSchedule);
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
    EXPECT_DOUBLE_EQ(doc.Engine().currentTime, doc.Engine().startTime + doc.Engine().timeStep);
    EXPECT_TRUE(frame.Action(kIdDecTime)->isEnabled());

    frame.OnCommand(kIdOptionsVdop);
    EXPECT_TRUE(frame.Action(kIdOptionsVdop)->isChecked());
    EXPECT_FALSE(frame.Action(kIdOptionsGdop)->isChecked());
    EXPECT_FALSE(frame.Action(kIdOptions2D)->isEnabled());

    // A change made elsewhere reaches the menus through the document's hint.
    doc.OnDecTime();
    EXPECT_FALSE(frame.Action(kIdDecTime)->isEnabled());

    frame.OnCommand(kIdViewAtTime);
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
    const PaintCounter counter(schedule);
    const int builds = schedule.PictureBuilds();
    frame.OnCommand(kIdIncTime);
    LetRepaint();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(schedule.PictureBuilds(), builds);
}

// ------------------------------------------------------------------ File Open and importing

TEST(OpenFileFilters, ListTheFiveFileTypesThenAllFiles)
{
    const QStringList filters = OpenFileFilters();
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters[0], QStringLiteral("ZORVANE almanac Files ( a*.* ) (a*.*)"));
    EXPECT_EQ(filters[1], QStringLiteral("QRNT ASCII Files (*.raw) (*.raw *.txt)"));
    EXPECT_EQ(filters[2], QStringLiteral("QRNT Binary Files (*.bin; *.dXX) (*.bin *.d?"
                                         "?)"));
    EXPECT_EQ(filters[3], QStringLiteral("SEM Almanac Files (*.txt) (*.txt)"));
    EXPECT_EQ(filters[4], QStringLiteral("YUMA Almanac Files (*.alm;*.yuma;*.txt) (*.alm *.yuma *.txt)"));
    EXPECT_EQ(filters[5], QStringLiteral("All Files (*.*) (*)"));
}

TEST_F(AppTest, TheChosenFilterGivesTheImportTypeAndAllFilesGuessesIt)
{
    const std::string zorvaneSized = WriteFile("a0001.alm", std::string(2240, 'x'));
    struct FilterCase {
        int filter;
        std::string path;
        ImportType expected;
    };
    const FilterCase cases[] = {
        {0, kSemFile, ImportType::Zorvane},
        {1, kSemFile, ImportType::QrntAscii},
        {2, kSemFile, ImportType::QrntBinary},
        {3, zorvaneSized, ImportType::Sem},
        {4, kSemFile, ImportType::Yuma},
        {5, kSemFile, ImportType::Sem},
        {5, kYumaFile, ImportType::Yuma},
        {5, zorvaneSized, ImportType::Zorvane},
        {5, DataFolder() + "/missing", ImportType::QrntAscii},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(ImportTypeForFilter(c.filter, c.path, ImportType::QrntAscii), c.expected)
            << c.filter << " " << c.path;
}

TEST_F(AppTest, AnImportNamesTheFileInTheTitleAndTheRecentFiles)
{
    CZeltApp& app = StartApp();
    app.Doc().nextViewIndex = kViewPolar;
    EXPECT_TRUE(app.OpenDocumentFile(kSemFile));
    EXPECT_EQ(app.importType, ImportType::Sem);
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan - sem-week0238-2023-10-29.txt"));
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(kSemFile)});
    EXPECT_EQ(profile.GetString("Recent File List", "File1", ""), Absolute(kSemFile));
    EXPECT_EQ(app.Doc().nextViewIndex, kViewSchedule);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppTest, AFileThatCannotBeOpenedSaysWhyAndChangesNothing)
{
    CZeltApp& app = StartApp();
    const int available = app.Doc().Engine().available.Count();
    const std::string missing = DataFolder() + "/missing.txt";
    EXPECT_FALSE(app.OpenDocumentFile(missing, ImportType::Sem));
    EXPECT_EQ(ui.messages, std::vector<std::string>{missing + " was not found."});
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan"));
    EXPECT_TRUE(app.RecentFiles().empty());
    EXPECT_EQ(app.Doc().Engine().available.Count(), available);
}

TEST_F(AppTest, AFileWithoutAnAlmanacChangesNothingAndSaysNothing)
{
    CZeltApp& app = StartApp();
    const std::uint32_t available = app.Doc().Engine().available.Mask();
    EXPECT_FALSE(app.OpenDocumentFile(WriteFile("notes.txt", "no almanac in here\n")));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(app.MainFrame().windowTitle(), QStringLiteral("Zeltplan"));
    EXPECT_TRUE(app.RecentFiles().empty());
    EXPECT_EQ(app.Doc().Engine().available.Mask(), available);
}

TEST_F(AppTest, RecentFilesKeepTheLastFourAndDropOneThatNoLongerImports)
{
    profile.WriteString("Recent File List", "File1", Absolute(kOtherSemFile));
    CZeltApp& app = StartApp();
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{Absolute(kOtherSemFile)});
    EXPECT_TRUE(app.MainFrame().Action(kIdFileMru1)->isEnabled());

    std::vector<std::string> copies;
    for (int i = 0; i < 5; ++i) {
        copies.push_back(WriteFile("copy" + std::to_string(i) + ".txt", ""));
        std::filesystem::copy_file(kSemFile, copies.back(),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(app.OpenDocumentFile(copies.back()));
    }
    ASSERT_TRUE(app.OpenDocumentFile(copies[2]));
    EXPECT_EQ(app.RecentFiles(), (std::vector<std::string>{Absolute(copies[2]), Absolute(copies[4]),
                                                           Absolute(copies[3]), Absolute(copies[1])}));

    std::filesystem::remove(copies[4]);
    app.MainFrame().OnCommand(kIdFileMru1 + 1);
    EXPECT_EQ(app.RecentFiles(),
              (std::vector<std::string>{Absolute(copies[2]), Absolute(copies[3]), Absolute(copies[1])}));
    EXPECT_EQ(profile.GetString("Recent File List", "File4", "unset"), "");
    EXPECT_FALSE(app.MainFrame().Action(kIdFileMru1 + 3)->isVisible());
}

TEST_F(AppTest, ADroppedFileIsImportedWithItsTypeGuessed)
{
    CZeltApp& app = StartApp();
    app.importType = ImportType::QrntBinary;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kSemFile))});
    const QPoint where(100, 100);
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
    QDialog dialog(&app.MainFrame());
    dialog.setModal(true);
    dialog.show();
    app.OpenWhenIdle(kSemFile, std::nullopt);
    app.OpenWhenIdle(kOtherSemFile, ImportType::Sem);
    QTest::qWait(100);
    EXPECT_TRUE(app.RecentFiles().empty());

    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.RecentFiles().size() == 2; }));
    // In the order they came.
    EXPECT_EQ(app.RecentFiles(), (std::vector<std::string>{Absolute(kOtherSemFile), Absolute(kSemFile)}));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
