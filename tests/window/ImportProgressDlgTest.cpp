/*
 * Tests CImportProgressDlg: its labels, found by object name, the progress bar, and how it
 * disables its owner window and reports an abort. It then drives a SEM import through
 * CZeltDoc::OnOpenDocument with a subclass that presses Escape at a given count. The import stops
 * there, keeps what it found, stores it and sends one hint. A file that cannot be opened fails
 * without showing the dialog.
 */
#include "WindowFixture.h"

#include "almanac/AlmanacStoreFile.h"
#include "app/ImportProgressDlg.h"
#include "document/DataFolder.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace
{

const std::string kSemFile = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";

QString LineText(const CImportProgressDlg& dialog, const char* name)
{
    const auto* line = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    // Returns a placeholder instead of crashing, so a missing label fails the comparison with a
    // readable value.
    return line != nullptr ? line->text() : QStringLiteral("(no such line)");
}

int BarValue(const CImportProgressDlg& dialog)
{
    return dialog.findChild<QProgressBar*>()->value();
}

// Reports `position` as the import does after each record until the kilobyte line shows `expected`;
// false when it does not within a second.
bool ReportUntilShown(CImportProgressDlg& dialog, std::uint64_t position, const QString& expected)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        dialog.SetPos(position);
        if (LineText(dialog, "kilobyteLine") == expected)
            return true;
        QTest::qSleep(1);
    }
    return false;
}

TEST(ImportProgressDlg, ShowsTheKilobytesAndTheShareReadAndTheCount)
{
    QWidget owner;
    CImportProgressDlg dialog(&owner);
    dialog.SetTitleText("Importing a.txt ...");
    // 250'999 bytes show as 250 KB, the whole kilobytes; at 125'500 the line shows 125 and the bar
    // 50, half the range.
    dialog.SetRange(250'999);
    EXPECT_EQ(BarValue(dialog), 0);
    EXPECT_EQ(LineText(dialog, "kilobyteLine"), QStringLiteral("0 out of 250 KB read"));
    EXPECT_TRUE(ReportUntilShown(dialog, 125'500, QStringLiteral("125 out of 250 KB read")));
    EXPECT_EQ(BarValue(dialog), 50);
    dialog.SetCountText("7 Almanacs found");
    EXPECT_EQ(LineText(dialog, "countLine"), QStringLiteral("7 Almanacs found"));
    EXPECT_EQ(LineText(dialog, "importLine"), QStringLiteral("Importing a.txt ..."));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import in Progress"));

    dialog.SetRange(0);
    // A zero range still shows "0 out of 0 KB read" with the bar at 0.
    EXPECT_TRUE(ReportUntilShown(dialog, 0, QStringLiteral("0 out of 0 KB read")));
    EXPECT_EQ(BarValue(dialog), 0) << "an empty file";
}

TEST(ImportProgressDlg, DisablesItsOwnerWhileUpAndStaysUsableItself)
{
    QWidget owner;
    owner.show();
    {
        CImportProgressDlg dialog(&owner);
        dialog.SetRange(1000);
        EXPECT_TRUE(dialog.isVisible());
        // Setting a range shows the dialog, and while it is up the owner is disabled.
        EXPECT_FALSE(owner.isEnabled());
        auto* abort = dialog.findChild<QPushButton*>(QStringLiteral("abortButton"));
        ASSERT_NE(abort, nullptr);
        EXPECT_TRUE(abort->isEnabled());

        QTest::mouseClick(abort, Qt::LeftButton);
        EXPECT_TRUE(dialog.CheckAbort());
        // CheckAbort reports a pending abort once and then clears it.
        EXPECT_FALSE(dialog.CheckAbort()) << "the flag is cleared once reported";

        dialog.close();
        // close() sets the abort flag but leaves the dialog shown.
        EXPECT_TRUE(dialog.isVisible()) << "closing asks to stop but leaves the dialog up";
        EXPECT_TRUE(dialog.CheckAbort());
    }
    // Destroying the dialog re-enables the owner, but only if the owner was enabled when the
    // dialog was created.
    EXPECT_TRUE(owner.isEnabled());

    // An owner that was disabled before stays so.
    owner.setEnabled(false);
    {
        CImportProgressDlg dialog(&owner);
        dialog.SetRange(1000);
    }
    EXPECT_FALSE(owner.isEnabled());
}

// Presses Escape on the dialog as soon as it shows `abortAt`, and notes what it saw then.
class EscapingProgress : public CImportProgressDlg
{
  public:
    EscapingProgress(QWidget& owner, std::string abortAt)
        : CImportProgressDlg(&owner), owner_(owner), abortAt_(std::move(abortAt))
    {
    }
    void SetCountText(const std::string& text) override
    {
        CImportProgressDlg::SetCountText(text);
        if (text != abortAt_)
            return;
        // Checked before the Escape, to see that the owner is disabled while the import is still
        // running.
        ownerDisabled = !owner_.isEnabled();
        QTest::keyClick(this, Qt::Key_Escape);
        visibleAfterEscape = isVisible();
    }
    bool ownerDisabled = false;
    bool visibleAfterEscape = false;

  private:
    QWidget& owner_;
    std::string abortAt_;
};

class ImportDialogTest : public WindowTest
{
};

TEST_F(ImportDialogTest, EscapeStopsTheImportAndKeepsTheAlmanacsFoundSoFar)
{
    CZeltDoc& doc = MakeWindowDocument();
    QWidget owner;
    owner.show();
    std::string error;
    EscapingProgress progress(owner, "3 Almanacs found");
    EXPECT_TRUE(doc.OnOpenDocument(kSemFile, ImportType::Sem, progress, error));
    EXPECT_TRUE(progress.ownerDisabled);
    EXPECT_TRUE(progress.visibleAfterEscape);
    // The owner is enabled again only after DestroyWindow.
    progress.DestroyWindow();
    EXPECT_TRUE(owner.isEnabled());

    // The abort at the third count leaves three available satellites, three valid slots in the
    // store file and a single kHintAlmanacLoaded.
    EXPECT_EQ(doc.Engine().Available().Count(), 3);
    GpsAlmanacSet stored;
    ASSERT_TRUE(ReadAlmanacStoreFile(AlmanacStorePath(DataFolder()), stored));
    EXPECT_EQ(std::count_if(stored.slots.begin(), stored.slots.end(),
                            [](const GpsAlmanac& a) { return a.valid != 0; }),
              3);
    EXPECT_EQ(view.hints, std::vector<int>{kHintAlmanacLoaded});
}

TEST_F(ImportDialogTest, AFileThatCannotBeOpenedShowsNoDialog)
{
    CZeltDoc& doc = MakeWindowDocument();
    QWidget owner;
    owner.show();
    std::string error;
    CImportProgressDlg progress(&owner);
    EXPECT_FALSE(doc.OnOpenDocument(DataFolder() + "/missing.txt", ImportType::Sem, progress, error));
    EXPECT_FALSE(error.empty());
    // The open fails before the dialog is shown, so the owner stays enabled.
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(owner.isEnabled());
}

} // namespace
