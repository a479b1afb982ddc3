// Update Orbits and its Sources dialog, driven as the user does, against a local server.

#include "widgets/UpdateOrbitsDialog.h"
#include "../document/DocumentFixture.h"
#include "../platform/LocalWebServer.h"
#include "DialogDriving.h"
#include "widgets/SourcesDialog.h"

#include "document/ProfileKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <chrono>

namespace
{

using namespace std::chrono_literals;

// Root of the test data tree, set by the build through ZELT_TEST_DATA.
const QString kTestData = QStringLiteral(ZELT_TEST_DATA);
// Only GPS on, for the sources that serve the SEM almanac.
constexpr SystemSelection kGps = {true, false, false, false, false, false};

class UpdateOrbitsDlgTest : public DocumentTest
{
  protected:
    void SetUp() override
    {
        doc_ = &MakeDocument();
        ASSERT_TRUE(server.Listening());
        // Every test can fetch the SEM almanac at /current.al3; paths that are not served, such as
        // /gone.al3, are reported as not found.
        server.ServeFile("/current.al3", kTestData + "/almanacs/sem-week0269-2024-06-03.txt");
        // The 20 s stall timeout keeps the stalled reply in the cancel test running until Cancel
        // is clicked.
        settings.stallTimeout = 20s;
    }

    // Waits, turning the event loop, until the dialog's download has ended.
    static bool WaitForEnd(const UpdateOrbitsDialog& dialog)
    {
        // Polls Running for up to 20 s while processing events, since the download only advances
        // through the event loop; false means it did not end in time.
        return QTest::qWaitFor([&] { return !dialog.Running(); }, 20000);
    }

    CZeltDoc& Doc() { return *doc_; }

    LocalWebServer server;
    DownloadSettings settings;

  private:
    CZeltDoc* doc_ = nullptr;
};

TEST_F(UpdateOrbitsDlgTest, EachSourceThatFailedIsNamedWhileTheOthersImport)
{
    // Two GPS-only sources: one that the server serves, and one at a path it does not.
    WriteOrbitSources(profile, {{"Coast Guard SEM", server.Url("/current.al3").toStdString(), kGps, 0},
                                {"Old mirror", server.Url("/gone.al3").toStdString(), kGps, 0}});
    UpdateOrbitsDialog dialog(Doc(), settings);
    ShowActiveDialog(dialog);
    // Only the systems that a source holds can be chosen.
    EXPECT_TRUE(dialog.SystemBox(GnssSystem::Gps)->isEnabled());
    EXPECT_FALSE(dialog.SystemBox(GnssSystem::Galileo)->isEnabled());

    // The download runs asynchronously: the dialog reports Running and Download stays disabled
    // until it ends.
    QTest::mouseClick(dialog.DownloadButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Running());
    EXPECT_FALSE(dialog.DownloadButton()->isEnabled());
    ASSERT_TRUE(WaitForEnd(dialog));

    // Exactly one failure. The results name the failed source with its address and reason, and the
    // imported source with its address.
    EXPECT_EQ(dialog.FailedCount(), 1);
    const QString results = dialog.ResultsLabel()->text();
    EXPECT_TRUE(results.contains("Old mirror (" + server.Url("/gone.al3") + "): not found on the server"))
        << results.toStdString();
    EXPECT_TRUE(results.contains("Coast Guard SEM: imported from " + server.Url("/current.al3")))
        << results.toStdString();
    // The import replaced the sample almanac, and the update's chosen systems are stored as
    // letters; only GPS could be chosen here.
    EXPECT_FALSE(Doc().UsesSampleAlmanac());
    EXPECT_TRUE(dialog.DownloadButton()->isEnabled());
    EXPECT_EQ(profile.GetString(ProfileKeys::kUpdate, ProfileKeys::kUpdateSystems, ""), "G");
    // The bar ends at the share imported: one source of two.
    const auto* bar = dialog.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::pair(bar->value(), bar->maximum()), std::pair(1, 2));
}

// A download is taken whole or not at all: a cut file is named as a failure and leaves the data.
TEST_F(UpdateOrbitsDlgTest, ACutDownloadIsNamedAndNothingOfItImported)
{
    QFile merged(kTestData + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    // Only the first 300 000 bytes of the gzip file are served, so the body ends before the
    // compressed stream does.
    server.Serve("/cut.rnx.gz", WebReply::kFile, merged.read(300'000));
    WriteOrbitSources(profile, {{"Merged", server.Url("/cut.rnx.gz").toStdString(), kAllSystems, 0}});
    // The satellites available before the download, to show afterwards that none were added.
    const SvSet before = Doc().Engine().Available();
    UpdateOrbitsDialog dialog(Doc(), settings);
    ShowActiveDialog(dialog);
    QTest::mouseClick(dialog.DownloadButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(dialog.FailedCount(), 1);
    const QString results = dialog.ResultsLabel()->text();
    EXPECT_TRUE(results.contains("Merged (" + server.Url("/cut.rnx.gz") +
                                 "): the download broke off before its end (the file is cut short, nothing "
                                 "of it was imported)"))
        << results.toStdString();
    EXPECT_EQ(Doc().Engine().Available(), before);
    // Nothing imported: the bar is not full.
    ASSERT_NE(dialog.findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), 0);
}

TEST_F(UpdateOrbitsDlgTest, CancelStopsTheDownloadAndImportsNothing)
{
    QFile sem(kTestData + "/almanacs/sem-week0269-2024-06-03.txt");
    ASSERT_TRUE(sem.open(QIODevice::ReadOnly));
    // With kStall, the reply sends its body but never finishes, so the download is still running
    // when Cancel is clicked.
    server.Serve("/slow.al3", WebReply::kStall, sem.readAll());
    WriteOrbitSources(profile, {{"Slow", server.Url("/slow.al3").toStdString(), kGps, 0}});
    UpdateOrbitsDialog dialog(Doc(), settings);
    ShowActiveDialog(dialog);
    // Started directly rather than through the button; a size in KB on the progress bar shows that
    // data has arrived.
    dialog.StartDownload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ProgressBar()->text().contains("KB"); }, 10000));
    EXPECT_TRUE(dialog.FileLabel()->text().startsWith("File 1 of 1: Slow"))
        << dialog.FileLabel()->text().toStdString();
    // While a download runs, the close button reads Cancel.
    EXPECT_EQ(dialog.CloseButton()->text(), "Cancel");

    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_TRUE(dialog.isVisible()) << "Cancel stops the download, not the dialog";
    EXPECT_TRUE(dialog.ResultsLabel()->text().startsWith("Cancelled"))
        << dialog.ResultsLabel()->text().toStdString();
    // Nothing was imported: the document still uses the sample almanac, and no almanac.dat was
    // written to the data folder.
    EXPECT_TRUE(Doc().UsesSampleAlmanac());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DataFolder()) / "data" / "almanac.dat"));
    // After the stop the button reads Close again, and a second click closes the dialog.
    EXPECT_EQ(dialog.CloseButton()->text(), "Close");
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SourcesDlg, AnIncompleteRowIsRefusedAndTheRestAreWritten)
{
    MemoryProfile profile;
    FakeUi ui;
    // The callback runs when EditOrbitSources, below, shows the modal Sources dialog.
    WhenModalShown<SourcesDialog>([&](SourcesDialog& dialog) {
        QTableWidget* table = dialog.Table();
        EXPECT_EQ(table->rowCount(), static_cast<int>(DefaultOrbitSources().size()));
        // Every address shows whole, and whole in its tooltip.
        for (int row = 0; row < table->rowCount(); ++row) {
            // Column 1 holds the address and must be wider than each address's text.
            EXPECT_GT(table->columnWidth(1),
                      table->fontMetrics().horizontalAdvance(table->item(row, 1)->text()))
                << row;
            EXPECT_EQ(table->item(row, 1)->toolTip(), table->item(row, 1)->text()) << row;
        }
        // An address without a scheme is refused. Row index 1 is reported as "Row 2" because
        // messages count rows from one; that row is made current and the dialog stays open.
        table->item(1, 1)->setText("www.example.org/almanac.alm");
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(ui.messages, std::vector<std::string>{
                                   "Row 2: the address must start with http://, https:// or file://."});
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_TRUE(dialog.isVisible());
        table->item(1, 1)->setText("https://www.example.org/almanac.alm");
        // Column 2 takes system letters separated by commas: "G,E" turns on GPS and Galileo, slots
        // 0 and 2 of the selection.
        table->item(1, 2)->setText("G,E");
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    // OK returns true and writes every row; the rows left alone stay equal to the defaults.
    ASSERT_TRUE(EditOrbitSources(profile, ui, nullptr));
    const std::vector<OrbitSource> stored = ReadOrbitSources(profile);
    ASSERT_EQ(stored.size(), DefaultOrbitSources().size());
    EXPECT_EQ(stored[1].address, "https://www.example.org/almanac.alm");
    EXPECT_EQ(stored[1].systems, (SystemSelection{true, false, true, false, false, false}));
    EXPECT_EQ(stored[0], DefaultOrbitSources()[0]);
}

} // namespace
