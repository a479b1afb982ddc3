/*
 * Drives a CCurtainDlg through Qt Test with real clicks, key presses and answered message boxes,
 * and checks what the dialog leaves in its curtain and useCurtain members. Each fixture test
 * starts from the two-obstruction curtain of Original with a 7.5-degree lower limit, shows the
 * dialog, and finds the editor, the elevation edit and the OK and Cancel buttons by object name. A
 * RecordingUi collects the dialog's stop messages, so a test can tell whether a value was refused.
 * An Answerer clicks through any modal question the dialog raises. Import and export go through
 * real files in temporary folders.
 */
#include "widgets/CCurtainDlg.h"

#include "engine/HorizonMask.h"
#include "engine/Ui.h"
#include "widgets/CCurtainCtrl.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// A Ui whose StopMessage only records the text and whose Beep does nothing, so no test blocks on a
// message and each test can check exactly what would have been shown.
class RecordingUi : public Ui
{
  public:
    void StopMessage(const std::string& text) override { messages.push_back(text); }
    void Beep() override {}
    std::vector<std::string> messages;
};

// Points are in tenths of a degree, azimuth then elevation, so the first polygon spans azimuth 30
// to 60 and elevation 0 to 30 degrees. The lower limit is also in tenths, so 75 shows as 7.5.
CObstructionArray Original()
{
    CObstructionArray curtain;
    curtain.obstructions.push_back(CObstruction{{{300, 0}, {600, 0}, {600, 300}, {300, 300}}});
    curtain.obstructions.push_back(CObstruction{{{3300, 100}, {3900, 100}, {3600, 400}}});
    curtain.elevLowTenths = 75;
    return curtain;
}

// While it lives, answers every message box that opens with `button` and keeps its texts.
class Answerer
{
  public:
    // A zero-interval timer fires whenever the event loop runs, including the nested loop inside a
    // modal box's exec. The box is therefore answered after it opens, and the test does not block
    // in exec.
    explicit Answerer(QMessageBox::StandardButton button)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            // Between boxes the timeout does nothing, because there is no active modal widget or
            // it is not a message box.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            // Text and informative text joined by one space, which is the form the expectations
            // compare against.
            asked.push_back(box->text() + QLatin1Char(' ') + box->informativeText());
            box->button(button)->click();
        });
        timer_.start(0);
    }

    // One entry per box answered, in the order they opened.
    QStringList asked;

  private:
    // The timer is a member, so it is destroyed with the Answerer. Answering stops at the end of
    // the enclosing scope.
    QTimer timer_;
};

class CurtainDlgTest : public ::testing::Test
{
  protected:
    // The dialog is expected to load curtain and useCurtain into its controls when it appears, so
    // both are set before show. The ASSERTs stop the test early if any named child is missing.
    void SetUp() override
    {
        dialog.curtain = Original();
        // The offer to switch the curtain on has tests of its own.
        dialog.useCurtain = true;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        map = dialog.findChild<CCurtainCtrl*>(QStringLiteral("curtain"));
        elev = dialog.findChild<QLineEdit*>(QStringLiteral("elevMin"));
        ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
        ASSERT_TRUE(map && elev && ok && cancel);
    }

    // Clears first so the keys replace the text rather than append to it. Each character arrives
    // as a real keystroke, so the editor sees every intermediate text, for example "9" before
    // "95".
    void Type(const QString& text)
    {
        elev->clear();
        QTest::keyClicks(elev, text);
    }

    // The editor's curtain with a third obstruction.
    static CObstructionArray Edited()
    {
        // Starts from Original, so the lower limit stays 75 and only the obstruction list differs.
        CObstructionArray edited = Original();
        edited.obstructions.push_back(CObstruction{{{1000, 200}, {1200, 200}, {1100, 500}}});
        return edited;
    }

    RecordingUi ui;
    // The dialog takes ui by reference. ui is declared first, so it is built before the dialog and
    // destroyed after it.
    CCurtainDlg dialog{ui};
    CCurtainCtrl* map = nullptr;
    QLineEdit* elev = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

TEST_F(CurtainDlgTest, ShowsTheCurtainAndItsLowerLimit)
{
    // 75 tenths shown with one decimal.
    EXPECT_EQ(elev->text(), QStringLiteral("7.5"));
    EXPECT_EQ(map->Curtain(), Original());
}

TEST_F(CurtainDlgTest, OkTakesTheEditedCurtainWithItsLowerLimit)
{
    // SetCurtain represents edits made in the editor. The dialog's own curtain member changes only
    // when OK is accepted.
    map->SetCurtain(Edited());
    Type(QStringLiteral("12.5"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No stop message means the typed 12.5 passed validation; it is stored as 125 tenths.
    EXPECT_TRUE(ui.messages.empty());
    CObstructionArray expected = Edited();
    expected.elevLowTenths = 125;
    EXPECT_EQ(dialog.curtain, expected);
}

TEST_F(CurtainDlgTest, OkKeepsAPolygonLeftOpen)
{
    const QRect plot = map->PlotRect();
    // Maps degrees to pixels: azimuth runs from 0 to 360 across the plot's width, and elevation
    // runs from 0 to 90 upwards from its bottom edge. For example, on a 360-by-180 plot, (100, 40)
    // lies 100 pixels right of the left edge and 80 above the bottom.
    const auto at = [&](int azDeg, int elDeg) {
        return QPoint(plot.left() + azDeg * plot.width() / 360, plot.bottom() - elDeg * plot.height() / 90);
    };
    // Three clicks start a triangle that is never closed with Return; OK must still take it as the
    // third obstruction.
    QTest::mouseClick(map, Qt::LeftButton, {}, at(100, 40));
    QTest::mouseClick(map, Qt::LeftButton, {}, at(140, 40));
    QTest::mouseClick(map, Qt::LeftButton, {}, at(120, 70));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.curtain.obstructions.size(), 3U);
    EXPECT_EQ(dialog.curtain.obstructions[2].points.size(), 3U);
    // 1200, 500 is azimuth 120 and elevation 50 in tenths. That point lies inside the triangle
    // spanning azimuth 100 to 140 and elevation 40 to 70.
    EXPECT_TRUE(dialog.curtain.IsObstructed(1200, 500));
}

// Return and Escape close or drop the polygon being drawn; otherwise they answer the dialog.
TEST_F(CurtainDlgTest, ReturnAndEscapeGoToTheEditorWhileItDraws)
{
    const QRect plot = map->PlotRect();
    // Three clicks begin a polygon; Return then closes it into the third obstruction while the
    // dialog stays open.
    for (const QPoint offset : {QPoint(100, 40), QPoint(140, 40), QPoint(120, 10)})
        QTest::mouseClick(map, Qt::LeftButton, {}, plot.topLeft() + offset);
    QTest::keyClick(map, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(map->Curtain().obstructions.size(), 3U);

    // One click starts a new polygon, which the first Escape drops. The second Escape, with
    // nothing being drawn, rejects the dialog.
    QTest::mouseClick(map, Qt::LeftButton, {}, plot.topLeft() + QPoint(200, 40));
    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Rejection leaves curtain as loaded, even though the editor gained a polygon.
    EXPECT_EQ(dialog.curtain, Original());
}

TEST_F(CurtainDlgTest, CancelLeavesTheCurtainAsItWas)
{
    map->SetCurtain(Edited());
    Type(QStringLiteral("20"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.curtain, Original());
}

// Each case types a value and presses OK, then expects the dialog still open, exactly one message
// and curtain unchanged. "nan" gets the range message, while "abc", "12x" and the empty text get
// the plain number message.
TEST_F(CurtainDlgTest, AnElevationOutsideTheRangeKeepsTheDialogOpenWithAMessage)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"90", "Please enter a number between 0 and 89.9."},
        {"-0.1", "Please enter a number between 0 and 89.9."},
        {"abc", "Please enter a number."},
        {"", "Please enter a number."},
        {"12x", "Please enter a number."},
        {"nan", "Please enter a number between 0 and 89.9."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared per case, so the size check counts only this case's message.
        ui.messages.clear();
        Type(QString::fromLatin1(c.typed));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_EQ(dialog.curtain, Original());
    }
    ui.messages.clear();
    // Surrounding spaces are accepted, and 89.9 is the highest value allowed, stored as 899
    // tenths.
    Type(QStringLiteral(" 89.9 "));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.curtain.elevLowTenths, 899);
}

// Every keystroke that leaves a number from 0 to 89.9 moves the editor's band; others leave it.
TEST_F(CurtainDlgTest, TypingTheElevationMovesTheBandAtOnce)
{
    elev->clear();
    struct Case {
        char key;
        int limit;
    };
    // Each row gives a key and the band's limit in tenths after it: 1 gives 10, 12 gives 120,
    // "12." still reads 120, 12.5 gives 125, trailing zeros keep 125, and "12.500x" leaves the
    // band where it was.
    const Case typed[] = {{'1', 10}, {'2', 120}, {'.', 120}, {'5', 125}, {'0', 125}, {'0', 125}, {'x', 125}};
    for (const Case& c : typed) {
        QTest::keyClick(elev, c.key);
        EXPECT_EQ(map->ElevationLimit(), c.limit) << elev->text().toStdString();
    }
    Type(QStringLiteral("95"));
    EXPECT_EQ(map->ElevationLimit(), 90) << "95 is ignored, 9 was taken";
    Type(QStringLiteral("abc"));
    EXPECT_EQ(map->ElevationLimit(), 0) << "an unreadable text counts as 0";
    Type(QStringLiteral("-3"));
    EXPECT_EQ(map->ElevationLimit(), 0);
}

TEST_F(CurtainDlgTest, ReadOutsFollowTheDirectionUnderThePointer)
{
    auto* az = dialog.findChild<QLabel*>(QStringLiteral("azValue"));
    auto* ev = dialog.findChild<QLabel*>(QStringLiteral("evValue"));
    ASSERT_TRUE(az && ev);
    // PointerMoved carries tenths of a degree, which the labels show with one decimal: 1234 and
    // 567 become 123.4 and 56.7.
    Q_EMIT map->PointerMoved(1234, 567);
    EXPECT_EQ(az->text(), QStringLiteral("123.4"));
    EXPECT_EQ(ev->text(), QStringLiteral("56.7"));
    // The mouse over the editor's plot.
    const QRect plot = map->PlotRect();
    // The plot's bottom-left corner is azimuth 0 and elevation 0, so a real mouse move there must
    // set both labels to 0.0.
    QTest::mouseMove(map, plot.topLeft() + QPoint(0, plot.height()));
    EXPECT_EQ(az->text(), QStringLiteral("0.0"));
    EXPECT_EQ(ev->text(), QStringLiteral("0.0"));
}

// Cancel in the bottom-right corner, OK left of it, Import... and Export... left of OK, the editor
// across the width above them, the read-out row centred on OK; the dialog cannot be made smaller than it
// first showed.
TEST_F(CurtainDlgTest, ResizingKeepsTheLayout)
{
    // The first size shown is also the minimum. Growing by 300 by 200 then checks that the
    // controls follow the new edges.
    const QSize first = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), first);
    dialog.resize(first + QSize(300, 200));
    const QRect c = cancel->geometry();
    const QRect o = ok->geometry();
    // The right margin beside Cancel; the bottom margin and the gap between OK and Cancel must
    // equal it.
    const int margin = dialog.width() - c.right() - 1;
    EXPECT_GT(margin, 0);
    EXPECT_EQ(dialog.height() - c.bottom() - 1, margin);
    EXPECT_EQ(o.size(), c.size());
    EXPECT_EQ(o.top(), c.top());
    EXPECT_EQ(c.left() - o.right() - 1, margin);
    const QRect m = map->geometry();
    // The editor has equal left and right margins, ends above the button row, and must take more
    // than half the first height once the dialog has grown.
    EXPECT_EQ(m.left(), dialog.width() - m.right() - 1);
    EXPECT_LT(m.bottom(), o.top());
    EXPECT_GT(m.height(), first.height() / 2);
    const QRect import = dialog.findChild<QPushButton*>(QStringLiteral("importHorizon"))->geometry();
    const QRect exportButton = dialog.findChild<QPushButton*>(QStringLiteral("exportHorizon"))->geometry();
    EXPECT_EQ(import.top(), o.top());
    EXPECT_EQ(exportButton.top(), o.top());
    EXPECT_LT(import.right(), exportButton.left());
    EXPECT_LT(exportButton.right(), o.left());
    const QRect undo = dialog.findChild<QPushButton*>(QStringLiteral("undo"))->geometry();
    const QRect redo = dialog.findChild<QPushButton*>(QStringLiteral("redo"))->geometry();
    EXPECT_EQ(undo.top(), o.top());
    EXPECT_EQ(redo.top(), o.top());
    EXPECT_LT(undo.right(), redo.left());
    EXPECT_LT(redo.right(), import.left());
    // Each read-out sits within a pixel of OK's vertical centre and ends left of Undo.
    for (const char* name : {"azValue", "evValue", "elevMin"}) {
        const QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_LE(std::abs(w->geometry().center().y() - o.center().y()), 1) << name;
        EXPECT_LT(w->geometry().right(), undo.left()) << name;
    }

    // Screenshots are saved only when this environment variable names a folder. The dialog is then
    // put back to its first size and given a pointer position to show.
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty()) {
        dialog.resize(first);
        Q_EMIT map->PointerMoved(1234, 567);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("curtain-dialog.png")));
    }
}

// A horizon file replaces the polygons and keeps the lower limit, once the user agrees to lose
// what was drawn; Undo brings the drawing back, Redo the horizon, and OK takes what is shown.
TEST_F(CurtainDlgTest, ImportAsksBeforeReplacingAndCanBeUndone)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("horizon.txt")).toStdString();
    // The file mixes a comment line with space-separated and comma-separated pairs. horizon is
    // what HorizonObstruction builds from the same three points, with the lower limit still 75.
    std::ofstream(path) << "# across north\n10 5\n180, 20\n350 8\n";
    CObstructionArray horizon;
    horizon.elevLowTenths = 75;
    horizon.obstructions.push_back(HorizonObstruction({{10, 5}, {180, 20}, {350, 8}}));
    auto* undo = dialog.findChild<QPushButton*>(QStringLiteral("undo"));
    auto* redo = dialog.findChild<QPushButton*>(QStringLiteral("redo"));
    ASSERT_TRUE(undo && redo);
    // Nothing has been changed yet, so Undo starts disabled.
    EXPECT_FALSE(undo->isEnabled());
    {
        // Answering No makes ImportHorizon return false. The question names the two drawn
        // obstructions and the file name without its folder, and the editor keeps Original.
        Answerer no(QMessageBox::No);
        EXPECT_FALSE(dialog.ImportHorizon(path));
        EXPECT_EQ(no.asked, QStringList{QStringLiteral(
                                "Replace the 2 obstructions drawn with the horizon in horizon.txt? "
                                "Undo brings them back.")});
        EXPECT_EQ(map->Curtain(), Original());
    }
    {
        // Each Answerer lives only in its block, so no timer is left answering when the Undo, Redo
        // and OK clicks follow.
        Answerer yes(QMessageBox::Yes);
        ASSERT_TRUE(dialog.ImportHorizon(path));
        EXPECT_EQ(yes.asked.size(), 1);
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(map->Curtain(), horizon);
    const QString shots = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!shots.isEmpty())
        dialog.grab().save(QDir(shots).filePath(QStringLiteral("curtain-dialog-horizon.png")));

    // Undo restores the drawn curtain and enables Redo, which brings the horizon back; OK then
    // stores what the editor shows.
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(map->Curtain(), Original());
    ASSERT_TRUE(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    EXPECT_EQ(map->Curtain(), horizon);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.curtain, horizon);
}

// With nothing drawn there is nothing to lose and no question; a single polygon is named as one.
TEST_F(CurtainDlgTest, ImportAsksOnlyWhenSomethingIsDrawn)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("h.hor")).toStdString();
    std::ofstream(path) << "0 10\n90 10\n";
    Answerer yes(QMessageBox::Yes);
    // With the editor emptied, the first import asks nothing. The second import finds the one
    // obstruction the first made and asks in the singular.
    map->SetCurtain(CObstructionArray{});
    ASSERT_TRUE(dialog.ImportHorizon(path));
    EXPECT_TRUE(yes.asked.empty());
    ASSERT_TRUE(dialog.ImportHorizon(path));
    ASSERT_EQ(yes.asked.size(), 1);
    EXPECT_TRUE(
        yes.asked[0].startsWith(QStringLiteral("Replace the obstruction drawn with the horizon in h.hor?")));
    // Importing replaces rather than adds, so two imports still leave one obstruction.
    EXPECT_EQ(map->Curtain().obstructions.size(), 1U);
}

// Ctrl+Z undoes the editor's change from anywhere in the dialog but the elevation edit, where it
// undoes the typing.
TEST_F(CurtainDlgTest, CtrlZUndoesTheEditorsChangeOutsideTheEdit)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("h.txt")).toStdString();
    std::ofstream(path) << "0 10\n90 10\n";
    // Importing over an empty curtain asks nothing and leaves one undoable change in the editor.
    map->SetCurtain(CObstructionArray{});
    ASSERT_TRUE(dialog.ImportHorizon(path));
    // The dialog window must be active before the focus and key tests that follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    elev->setFocus();
    QTest::keyClick(elev, Qt::Key_End);
    QTest::keyClick(elev, Qt::Key_5);
    EXPECT_EQ(elev->text(), QStringLiteral("7.55"));
    // Ctrl+Z inside the edit undoes the typed 5 and leaves the editor's import in place.
    QTest::keyClick(elev, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(elev->text(), QStringLiteral("7.5"));
    EXPECT_EQ(map->Curtain().obstructions.size(), 1U);

    ok->setFocus();
    // With focus on OK, Ctrl+Z undoes the import and Ctrl+Shift+Z redoes it.
    QTest::keyClick(ok, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(map->Curtain().obstructions.empty());
    QTest::keyClick(ok, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(map->Curtain().obstructions.size(), 1U);
}

// OK with newly drawn polygons while the prediction ignores the curtain offers to switch it on;
// the curtain is taken whatever the answer.
TEST_F(CurtainDlgTest, OkOffersToUseANewlyDrawnCurtain)
{
    // Each case gives a trace name, useCurtain before OK, the curtain put in the editor, the
    // answer given, whether a question is expected, and useCurtain after.
    struct Case {
        const char* name;
        bool inUse;
        CObstructionArray shown;
        QMessageBox::StandardButton answer;
        bool asked;
        bool useAfter;
    };
    // Same lower limit as Original with no polygons at all, so nothing new is drawn.
    CObstructionArray cleared = Original();
    cleared.obstructions.clear();
    const Case cases[] = {
        {"drawn, yes", false, Edited(), QMessageBox::Yes, true, true},
        {"drawn, no", false, Edited(), QMessageBox::No, true, false},
        {"already in use", true, Edited(), QMessageBox::Yes, false, true},
        {"nothing new drawn", false, Original(), QMessageBox::Yes, false, false},
        {"all taken away", false, cleared, QMessageBox::Yes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, because the fixture's dialog always starts with useCurtain
        // true.
        CCurtainDlg offering(ui);
        offering.curtain = Original();
        offering.useCurtain = c.inUse;
        offering.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&offering));
        offering.findChild<CCurtainCtrl*>(QStringLiteral("curtain"))->SetCurtain(c.shown);
        Answerer answerer(c.answer);
        QTest::mouseClick(offering.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        EXPECT_EQ(offering.result(), QDialog::Accepted);
        EXPECT_EQ(answerer.asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(answerer.asked[0].contains(QStringLiteral("Switch Use Curtain on?")));
        }
        EXPECT_EQ(offering.useCurtain, c.useAfter);
        EXPECT_EQ(offering.curtain.obstructions, c.shown.obstructions);
    }
}

TEST_F(CurtainDlgTest, AHorizonFileThatCannotBeUsedChangesNothing)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("horizon.txt")).toStdString();
    std::ofstream(path) << "10 5\n20 6\n15 7\n";
    EXPECT_FALSE(dialog.ImportHorizon(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Line 3 of " + path + ": the azimuths must not decrease from line to line.");
    EXPECT_EQ(map->Curtain(), Original());
}

// The export writes the editor's curtain as it stands; a folder that is not there gives a message.
TEST_F(CurtainDlgTest, ExportWritesTheEditedCurtainAsAHorizon)
{
    map->SetCurtain(Edited());
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("out.txt")).toStdString();
    // The export is read back with ReadHorizonFile and must equal CurtainHorizon of the same
    // curtain. Entry 31 falls inside the first polygon, whose top is 300 tenths, which is 30
    // degrees.
    ASSERT_TRUE(dialog.ExportHorizon(path));
    std::vector<HorizonPoint> written;
    std::string error;
    ASSERT_TRUE(ReadHorizonFile(path, written, error)) << error;
    EXPECT_EQ(written, CurtainHorizon(Edited()));
    EXPECT_EQ(written[31].elevationDeg, 30) << "inside the first polygon";

    // A path through folders that do not exist: ExportHorizon returns false and gives exactly one
    // message.
    const std::string nowhere = folder.filePath(QStringLiteral("no/such/out.txt")).toStdString();
    EXPECT_FALSE(dialog.ExportHorizon(nowhere));
    EXPECT_EQ(ui.messages, std::vector<std::string>{nowhere + " cannot be written."});
}

} // namespace
