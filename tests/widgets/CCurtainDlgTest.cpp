#include "widgets/CCurtainDlg.h"

#include "engine/CArchive.h"
#include "engine/HorizonMask.h"
#include "engine/Ui.h"
#include "widgets/CCurtainCtrl.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

class RecordingUi : public Ui
{
  public:
    void StopMessage(const std::string& text) override { messages.push_back(text); }
    void Beep() override {}
    std::vector<std::string> messages;
};

CObstructionArray Original()
{
    CObstructionArray curtain;
    curtain.obstructions.push_back(CObstruction{{{300, 0}, {600, 0}, {600, 300}, {300, 300}}});
    curtain.obstructions.push_back(CObstruction{{{3300, 100}, {3900, 100}, {3600, 400}}});
    curtain.elevLowTenths = 75;
    return curtain;
}

QByteArray Bytes(CObstructionArray curtain)
{
    CArchive archive = CArchive::Storing();
    curtain.Serialize(archive);
    return {reinterpret_cast<const char*>(archive.Bytes().data()),
            static_cast<qsizetype>(archive.Bytes().size())};
}

class CurtainDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialog.curtain = Original();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        map = dialog.findChild<CCurtainCtrl*>(QStringLiteral("curtain"));
        elev = dialog.findChild<QLineEdit*>(QStringLiteral("elevMin"));
        ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
        ASSERT_TRUE(map && elev && ok && cancel);
    }

    void Type(const QString& text)
    {
        elev->clear();
        QTest::keyClicks(elev, text);
    }

    // The editor's curtain with a third obstruction.
    static CObstructionArray Edited()
    {
        CObstructionArray edited = Original();
        edited.obstructions.push_back(CObstruction{{{1000, 200}, {1200, 200}, {1100, 500}}});
        return edited;
    }

    RecordingUi ui;
    CCurtainDlg dialog{ui};
    CCurtainCtrl* map = nullptr;
    QLineEdit* elev = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

TEST_F(CurtainDlgTest, ShowsTheCurtainAndItsLowerLimit)
{
    EXPECT_EQ(elev->text(), QStringLiteral("7.5"));
    EXPECT_EQ(map->Curtain(), Original());
}

TEST_F(CurtainDlgTest, OkTakesTheEditedCurtainWithItsLowerLimit)
{
    ASSERT_TRUE(map->SetCurtainBytes(Bytes(Edited())));
    Type(QStringLiteral("12.5"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
    CObstructionArray expected = Edited();
    expected.elevLowTenths = 125;
    EXPECT_EQ(dialog.curtain, expected);
}

TEST_F(CurtainDlgTest, OkKeepsAPolygonLeftOpen)
{
    const QRect plot = map->PlotRect();
    const auto at = [&](int azDeg, int elDeg) {
        return QPoint(plot.left() + azDeg * plot.width() / 360, plot.bottom() - elDeg * plot.height() / 90);
    };
    QTest::mouseClick(map, Qt::LeftButton, {}, at(100, 40));
    QTest::mouseClick(map, Qt::LeftButton, {}, at(140, 40));
    QTest::mouseClick(map, Qt::LeftButton, {}, at(120, 70));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.curtain.obstructions.size(), 3U);
    EXPECT_EQ(dialog.curtain.obstructions[2].points.size(), 3U);
    EXPECT_TRUE(dialog.curtain.IsObstructed(1200, 500));
}

// Return and Escape close or drop the polygon being drawn; otherwise they answer the dialog.
TEST_F(CurtainDlgTest, ReturnAndEscapeGoToTheEditorWhileItDraws)
{
    const QRect plot = map->PlotRect();
    for (const QPoint offset : {QPoint(100, 40), QPoint(140, 40), QPoint(120, 10)})
        QTest::mouseClick(map, Qt::LeftButton, {}, plot.topLeft() + offset);
    QTest::keyClick(map, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(map->Curtain().obstructions.size(), 3U);

    QTest::mouseClick(map, Qt::LeftButton, {}, plot.topLeft() + QPoint(200, 40));
    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.curtain, Original());
}

TEST_F(CurtainDlgTest, CancelLeavesTheCurtainAsItWas)
{
    ASSERT_TRUE(map->SetCurtainBytes(Bytes(Edited())));
    Type(QStringLiteral("20"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.curtain, Original());
}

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
        ui.messages.clear();
        Type(QString::fromLatin1(c.typed));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_EQ(dialog.curtain, Original());
    }
    ui.messages.clear();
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

TEST_F(CurtainDlgTest, ReadOutsFollowTheEditorsPosition)
{
    auto* az = dialog.findChild<QLabel*>(QStringLiteral("azValue"));
    auto* ev = dialog.findChild<QLabel*>(QStringLiteral("evValue"));
    ASSERT_TRUE(az && ev);
    Q_EMIT map->Position(1234, 567);
    EXPECT_EQ(az->text(), QStringLiteral("123.4"));
    EXPECT_EQ(ev->text(), QStringLiteral("56.7"));
    // The mouse over the editor's plot.
    const QRect plot = map->PlotRect();
    QTest::mouseMove(map, plot.topLeft() + QPoint(0, plot.height()));
    EXPECT_EQ(az->text(), QStringLiteral("0.0"));
    EXPECT_EQ(ev->text(), QStringLiteral("0.0"));
}

// Cancel in the bottom-right corner, OK left of it, Import... and Export... left of OK, the editor
// across the width above them, the read-out row centred on OK; the dialog cannot be made smaller than it
// first showed.
TEST_F(CurtainDlgTest, ResizingKeepsTheLayout)
{
    const QSize first = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), first);
    dialog.resize(first + QSize(300, 200));
    const QRect c = cancel->geometry();
    const QRect o = ok->geometry();
    const int margin = dialog.width() - c.right() - 1;
    EXPECT_GT(margin, 0);
    EXPECT_EQ(dialog.height() - c.bottom() - 1, margin);
    EXPECT_EQ(o.size(), c.size());
    EXPECT_EQ(o.top(), c.top());
    EXPECT_EQ(c.left() - o.right() - 1, margin);
    const QRect m = map->geometry();
    EXPECT_EQ(m.left(), dialog.width() - m.right() - 1);
    EXPECT_LT(m.bottom(), o.top());
    EXPECT_GT(m.height(), first.height() / 2);
    const QRect import = dialog.findChild<QPushButton*>(QStringLiteral("importHorizon"))->geometry();
    const QRect exportButton = dialog.findChild<QPushButton*>(QStringLiteral("exportHorizon"))->geometry();
    EXPECT_EQ(import.top(), o.top());
    EXPECT_EQ(exportButton.top(), o.top());
    EXPECT_LT(import.right(), exportButton.left());
    EXPECT_LT(exportButton.right(), o.left());
    for (const char* name : {"azValue", "evValue", "elevMin"}) {
        const QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_LE(std::abs(w->geometry().center().y() - o.center().y()), 1) << name;
        EXPECT_LT(w->geometry().right(), import.left()) << name;
    }

    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty()) {
        dialog.resize(first);
        Q_EMIT map->Position(1234, 567);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("curtain-dialog.png")));
    }
}

// A horizon file replaces the polygons and keeps the lower limit; OK takes it.
TEST_F(CurtainDlgTest, ImportTakesAHorizonFileAsTheCurtain)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("horizon.txt")).toStdString();
    std::ofstream(path) << "# across north\n10 5\n180, 20\n350 8\n";
    ASSERT_TRUE(dialog.ImportHorizon(path));
    EXPECT_TRUE(ui.messages.empty());
    CObstructionArray expected;
    expected.elevLowTenths = 75;
    expected.obstructions.push_back(HorizonObstruction({{10, 5}, {180, 20}, {350, 8}}));
    EXPECT_EQ(map->Curtain(), expected);

    const QString shots = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!shots.isEmpty())
        dialog.grab().save(QDir(shots).filePath(QStringLiteral("curtain-dialog-horizon.png")));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.curtain, expected);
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
    ASSERT_TRUE(map->SetCurtainBytes(Bytes(Edited())));
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("out.txt")).toStdString();
    ASSERT_TRUE(dialog.ExportHorizon(path));
    std::vector<HorizonPoint> written;
    std::string error;
    ASSERT_TRUE(ReadHorizonFile(path, written, error)) << error;
    EXPECT_EQ(written, CurtainHorizon(Edited()));
    EXPECT_EQ(written[31].elevationDeg, 30) << "inside the first polygon";

    const std::string nowhere = folder.filePath(QStringLiteral("no/such/out.txt")).toStdString();
    EXPECT_FALSE(dialog.ExportHorizon(nowhere));
    EXPECT_EQ(ui.messages, std::vector<std::string>{nowhere + " cannot be written."});
}

} // namespace
