// The status bar offers Update Orbits, without a dialog in the way, while the orbit data are the
// shipped sample or older than the settings allow; Get Almanacs' Download leads to the same.

#include "WindowFixture.h"

#include "almanac/SilentImportProgress.h"
#include "document/OrbitSource.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "widgets/CGetAlmanacsDlg.h"
#include "widgets/UpdateOrbitsDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace
{

const std::string kSem2024 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0269-2024-06-03.txt";

class UpdateOfferTest : public WindowTest
{
  protected:
    CMainFrame& Start(const Clock& at)
    {
        app_ = std::make_unique<CZeltApp>(AppServices{profile, ui, locale, at, DataFolder()});
        EXPECT_TRUE(app_->InitInstance(""));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        return app_->MainFrame();
    }

    // The class of the modal dialog that `open` shows, closed again at once.
    static std::string ModalDialogOf(const std::function<void()>& open)
    {
        std::string shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->metaObject()->className();
                dialog->reject();
            }
        });
        open();
        return shown;
    }

    std::unique_ptr<CZeltApp> app_;
};

TEST_F(UpdateOfferTest, TheSampleAlmanacIsOfferedAnUpdateUntilDataReplaceIt)
{
    CMainFrame& frame = Start(clock);
    QLabel* offer = frame.UpdateOffer();
    ASSERT_TRUE(offer->isVisible());
    EXPECT_TRUE(offer->text().startsWith("Predicting from the sample almanac"))
        << offer->text().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "an offer, not a question";
    EXPECT_EQ(ModalDialogOf([&] { Q_EMIT offer->linkActivated(QStringLiteral("#")); }), "UpdateOrbitsDialog");

    // Fresh data by the clock: the offer goes.
    const FixedClock june(LocalDateTime{2024, 6, 10, 9, 0, 0});
    app_.reset();
    CMainFrame& fresh = Start(june);
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(app_->Doc().OnOpenDocument(kSem2024, ImportType::Sem, progress, error)) << error;
    EXPECT_FALSE(fresh.UpdateOffer()->isVisible());
}

TEST_F(UpdateOfferTest, StoredDataOlderThanTheSettingsAllowAreOfferedAnUpdate)
{
    {
        const FixedClock june(LocalDateTime{2024, 6, 10, 9, 0, 0});
        Start(june);
        SilentImportProgress progress;
        std::string error;
        ASSERT_TRUE(app_->Doc().OnOpenDocument(kSem2024, ImportType::Sem, progress, error)) << error;
        app_.reset();
    }
    // 37 days after the almanac: old by the default of 30 days, not by a setting of 40.
    const FixedClock july(LocalDateTime{2024, 7, 10, 9, 0, 0});
    EXPECT_TRUE(Start(july).UpdateOffer()->isVisible());
    EXPECT_EQ(Start(july).UpdateOffer()->text().toStdString(),
              "Orbit data more than 30 days old: <a href=\"#\">Update Orbits</a>");
    profile.WriteInt(ProfileKeys::kUpdate, Settings::kStaleDays.key, 40);
    EXPECT_FALSE(Start(july).UpdateOffer()->isVisible());
}

TEST_F(UpdateOfferTest, GetAlmanacsDownloadRunsUpdateOrbits)
{
    // A source on this machine: the test reaches no server.
    WriteOrbitSources(profile, {{"Local SEM", "file://" + kSem2024, kAllSystems, 0}});
    CMainFrame& frame = Start(clock);
    std::string next;
    QTimer::singleShot(0, [&next] {
        auto* page = qobject_cast<CGetAlmanacsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(page, nullptr);
        QTimer::singleShot(0, [&next] {
            auto* dialog = qobject_cast<UpdateOrbitsDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            next = dialog->metaObject()->className();
            // The download starts by itself.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->Running(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 20000));
            dialog->reject();
        });
        page->DownloadButton()->click();
    });
    frame.OnCommand(kIdGetAlmanacs);
    EXPECT_EQ(next, "UpdateOrbitsDialog");
    EXPECT_FALSE(app_->Doc().UsesSampleAlmanac());
    EXPECT_FALSE(frame.UpdateOffer()->isVisible() && frame.UpdateOffer()->text().contains("sample"));
}

} // namespace
