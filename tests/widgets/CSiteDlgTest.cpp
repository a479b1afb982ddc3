/*
 * Drives the site dialog: the world-map marker following the position fields, the name field's
 * initial focus, map picks, loading and saving site files through a replaced file chooser, error
 * messages, the curtain editor, the layout on resize, and the EditSite command. SiteDlgTest builds
 * on DocumentTest, whose ui collects messages and whose view collects update hints. The dialog's
 * chooseFile is swapped for a recorder that returns the test's `answer`. A modal dialog is driven
 * by WhenModal: the callback is queued before the call that opens the dialog and blocks, and it
 * runs inside that dialog's event loop.
 */
#include "widgets/CSiteDlg.h"
#include "../document/DocumentFixture.h"
#include "base/AngleUnits.h"
#include "widgets/CCurtainCtrl.h"
#include "widgets/CCurtainDlg.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CWorldCtrl.h"
#include "widgets/TerrainDialog.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Arc minutes per radian, the unit of the map's marker and picks.
constexpr double kMinutesPerRadian = 3437.746770785;
// Slack for values read back from field windows with GetFieldValue.
constexpr double kValueTolerance = 1e-9;
// The spacing in pixels that the layout test expects between the map, the buttons and the dialog's
// edges.
constexpr int kGap = 8;

// A site away from the defaults, with a curtain of one obstruction.
SiteRecord Basel()
{
    // Degrees are turned into radians; the curtain starts out empty and then gets one four-point
    // obstruction.
    SiteRecord site{"Basel Nord", 47.5667 * kRadiansPerDegree, 7.5833 * kRadiansPerDegree, 260.5, {}};
    site.curtain.obstructions.push_back(CObstruction{{{100, 0}, {400, 0}, {400, 250}, {100, 250}}});
    // In tenths: the curtain test types 12.5 and reads back 125.
    site.curtain.elevLowTenths = 70;
    return site;
}

// Exact equality on purpose: a site must survive a round trip through a file and the dialog
// without losing any bits.
void ExpectSameSite(const SiteRecord& actual, const SiteRecord& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.latitude, expected.latitude);
    EXPECT_EQ(actual.longitude, expected.longitude);
    EXPECT_EQ(actual.altitude, expected.altitude);
    EXPECT_EQ(actual.curtain, expected.curtain);
}

// Runs `act` on the modal dialog that the next exec() shows.
void WhenModal(std::function<void(QWidget&)> act)
{
    // A zero-delay timer fires from the next event loop pass, which is the modal exec() that the
    // next blocking call starts, so activeModalWidget is the new dialog by then. `act` has to
    // close that dialog, or exec() does not return. A failed ASSERT inside returns only from the
    // lambda.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

// The Site dialog over the fixture's data folder, its file dialog answered by `answer`.
class SiteDlgTest : public DocumentTest
{
  protected:
    // One entry per call to the file chooser.
    struct Asked {
        QString title;
        QString proposed;
        CSiteDlg::FileAction action;
    };

    std::unique_ptr<CSiteDlg> MakeDialog(const SiteRecord& site)
    {
        // Built over the fixture's ui and data folder, so its site files go to that folder's
        // "pos".
        auto dialog = std::make_unique<CSiteDlg>(ui, DataFolder());
        dialog->SetRecord(site);
        // Records the request and returns `answer` as it is at the moment of the call, so a test
        // sets `answer` before clicking.
        dialog->chooseFile = [this](const QString& title, const QString& proposed,
                                    CSiteDlg::FileAction action) {
            asked.push_back({title, proposed, action});
            return answer;
        };
        dialog->show();
        return dialog;
    }

    static CFieldWnd& FieldNamed(CSiteDlg& dialog, const char* name)
    {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void.
        auto* window = dialog.findChild<CFieldWnd*>(QString::fromLatin1(name));
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }

    static void Click(CSiteDlg& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        // A failed ASSERT in this helper returns from the helper, not from the test.
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

    QString PosPath(const char* file) const
    {
        // Data folder, then "pos", then the file: the same form the dialog proposes, so the two
        // can be compared as strings.
        return QDir(QString::fromStdString(DataFolder()))
            .filePath(QStringLiteral("pos/") + QString::fromUtf8(file));
    }

    QString answer;
    std::vector<Asked> asked;
};

// The marker is kept in arc minutes, so 40 degrees is 2400 and 45 degrees is 2700. Each accepted
// digit moves it at once.
TEST_F(SiteDlgTest, TypingALatitudeMovesTheMarkerAtEveryAcceptedKeystroke)
{
    auto dialog = MakeDialog(SiteRecord{"Here", 0, 0, 0, {}});
    CFieldWnd& latitude = FieldNamed(*dialog, "latitude");
    EXPECT_TRUE(dialog->Map().SiteMarkerShown());
    EXPECT_EQ(dialog->Map().SiteLatitude(), 0);

    latitude.setFocus();
    // The degrees' tens digit, then the units: 40 degrees, then 45.
    QTest::mouseClick(&latitude, Qt::LeftButton, {}, latitude.CellRect(2).center());
    QTest::keyClick(&latitude, Qt::Key_4);
    EXPECT_EQ(dialog->Map().SiteLatitude(), 40 * 60);
    QTest::keyClick(&latitude, Qt::Key_5);
    EXPECT_EQ(dialog->Map().SiteLatitude(), 45 * 60);
    // A refused keystroke leaves the marker where it is.
    QTest::keyClick(&latitude, Qt::Key_X);
    EXPECT_EQ(dialog->Map().SiteLatitude(), 45 * 60);
    EXPECT_EQ(dialog->Map().SiteLongitude(), 0);
}

// The name field has the focus on opening, its text selected: typing replaces the old name.
TEST_F(SiteDlgTest, TypingOnOpeningReplacesTheName)
{
    auto dialog = MakeDialog(SiteRecord{"Zurich", 0, 0, 0, {}});
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Point"));
    EXPECT_EQ(name->text(), QStringLiteral("Point"));
}

// The cast truncates toward zero, so 454.998 becomes 454, not 455.
TEST_F(SiteDlgTest, TheMarkerStartsAtTheSiteTruncatedToArcMinutes)
{
    const SiteRecord site = Basel();
    auto dialog = MakeDialog(site);
    EXPECT_EQ(dialog->Map().SiteLatitude(), static_cast<long>(site.latitude * kMinutesPerRadian));
    EXPECT_EQ(dialog->Map().SiteLatitude(), 2854); // 47.5667 degrees = 2854.002 arc minutes
    EXPECT_EQ(dialog->Map().SiteLongitude(), 454); // 7.5833 degrees = 454.998 arc minutes
}

TEST_F(SiteDlgTest, AMapPickRewritesThePositionToWholeArcMinutesAndKeepsTheAltitude)
{
    const SiteRecord site = Basel();
    auto dialog = MakeDialog(site);
    CWorldCtrl& map = dialog->Map();
    // PixelOf takes longitude first: the click aims at about 70.3 degrees west and 33.4 degrees
    // south.
    QTest::mouseClick(&map, Qt::LeftButton, {}, map.PixelOf({-70.3, -33.4}).toPoint());

    const SiteRecord picked = dialog->Record();
    // Exact equality: the record holds the picked whole minutes turned into radians. The
    // one-degree tolerance below only allows for the map's pixel resolution.
    EXPECT_EQ(picked.latitude, static_cast<double>(map.PickedLatitude()) * kRadiansPerMinute);
    EXPECT_EQ(picked.longitude, static_cast<double>(map.PickedLongitude()) * kRadiansPerMinute);
    EXPECT_NEAR(picked.latitude / kRadiansPerDegree, -33.4, 1);
    EXPECT_NEAR(picked.longitude / kRadiansPerDegree, -70.3, 1);
    EXPECT_EQ(picked.altitude, site.altitude);
    EXPECT_EQ(picked.name, site.name);
    // The fields are rewritten to the picked position as well.
    EXPECT_NEAR(GetFieldValue(FieldNamed(*dialog, "latitude")), picked.latitude, kValueTolerance);
    EXPECT_NEAR(GetFieldValue(FieldNamed(*dialog, "longitude")), picked.longitude, kValueTolerance);
    EXPECT_EQ(map.SiteLatitude(), map.PickedLatitude());
}

TEST_F(SiteDlgTest, LoadAndSaveProposeThePosFolderWhichTheyCreate)
{
    // The "pos" folder does not exist yet; opening the file chooser creates it.
    const std::filesystem::path pos = std::filesystem::path(DataFolder()) / "pos";
    SiteRecord site = Basel();
    // The slash is replaced with an underscore in the proposal, so the name cannot name a
    // subfolder.
    site.name = "Gurten/Kulm";
    auto dialog = MakeDialog(site);
    ASSERT_FALSE(std::filesystem::exists(pos));

    // `answer` is never set in this test.
    Click(*dialog, "save");
    Click(*dialog, "load");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Save As"));
    EXPECT_EQ(asked[0].action, CSiteDlg::FileAction::Save);
    EXPECT_EQ(asked[0].proposed, PosPath("Gurten_Kulm.pos")); // no folder hidden in the name
    EXPECT_EQ(asked[1].title, QStringLiteral("Load"));
    EXPECT_EQ(asked[1].action, CSiteDlg::FileAction::Load);
    EXPECT_EQ(asked[1].proposed, PosPath("*.pos"));
    EXPECT_TRUE(std::filesystem::is_directory(pos));
    // Both were cancelled: nothing written, nothing changed.
    EXPECT_TRUE(std::filesystem::is_empty(pos));
    ExpectSameSite(dialog->Record(), site);
}

// The file is saved under a chosen path unlike the proposal. A second dialog, opened on a
// different site, loads it, which replaces the name, the position, the altitude and the curtain.
TEST_F(SiteDlgTest, SaveThenLoadRoundTripsNamePositionAndCurtain)
{
    auto saving = MakeDialog(Basel());
    answer = PosPath("basel.pos");
    Click(*saving, "save");
    EXPECT_EQ(asked.back().proposed, PosPath("Basel Nord.pos"));

    auto loading = MakeDialog(SiteRecord{"Elsewhere", -0.5, 2.0, 1000, {}});
    Click(*loading, "load");
    // No message means the load succeeded.
    EXPECT_TRUE(ui.messages.empty());
    ExpectSameSite(loading->Record(), Basel());
    EXPECT_EQ(loading->findChild<QLineEdit*>(QStringLiteral("name"))->text(), QStringLiteral("Basel Nord"));
    EXPECT_NEAR(GetFieldValue(FieldNamed(*loading, "altitude")), 260.5, kValueTolerance);
    EXPECT_EQ(loading->Map().SiteLatitude(), 2854);

    // OK takes what the controls show.
    loading->accept();
    ExpectSameSite(loading->Record(), Basel());
}

// Four ways to fail: no file, an empty file, the first 20 bytes of a valid encoding, and 64
// repeated bytes. Each gives exactly one message, and the record and fields keep their values.
TEST_F(SiteDlgTest, AnUnreadableSiteFileIsRefusedWithAMessageAndChangesNothing)
{
    const std::vector<std::uint8_t> whole = EncodeSiteFile(Basel());
    struct Row {
        const char* file;
        std::vector<std::uint8_t> bytes;
        bool create;
    };
    const Row rows[] = {
        {"missing.pos", {}, false},
        {"empty.pos", {}, true},
        {"short.pos", {whole.begin(), whole.begin() + 20}, true},
        {"noise.pos", std::vector<std::uint8_t>(64, 0xA5), true},
    };
    // Created up front, so the rows' files can be written there before each load.
    std::filesystem::create_directories(std::filesystem::path(DataFolder()) / "pos");
    const SiteRecord before{"Kept", 0.25, -1.5, 33, {}};
    auto dialog = MakeDialog(before);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        answer = PosPath(row.file);
        if (row.create)
            std::ofstream(answer.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(row.bytes.data()),
                       static_cast<std::streamsize>(row.bytes.size()));
        // Cleared for each row, so the count is per load.
        ui.messages.clear();
        Click(*dialog, "load");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "The site file " + answer.toStdString() + " cannot be read.");
        ExpectSameSite(dialog->Record(), before);
        EXPECT_NEAR(GetFieldValue(FieldNamed(*dialog, "latitude")), 0.25, kValueTolerance);
    }
}

// The folders in the path do not exist, so the write fails and is reported.
TEST_F(SiteDlgTest, AFileThatCannotBeWrittenIsReported)
{
    auto dialog = MakeDialog(Basel());
    answer = PosPath("no/such/folder/basel.pos");
    Click(*dialog, "save");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The site file " + answer.toStdString() + " cannot be written.");
}

TEST_F(SiteDlgTest, TheCurtainComesBackOnlyOnOk)
{
    auto dialog = MakeDialog(Basel());
    // Enters 12.5 in the curtain dialog's first line edit, which this test takes as the lower
    // limit.
    const auto typeLowerLimit = [](QWidget& modal) {
        ASSERT_NE(qobject_cast<CCurtainDlg*>(&modal), nullptr);
        auto* edit = modal.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("12.5"));
    };

    // Queued before the click, because the click opens the curtain dialog modally and returns only
    // after it closes.
    WhenModal([&](QWidget& modal) {
        typeLowerLimit(modal);
        qobject_cast<QDialog*>(&modal)->reject();
    });
    Click(*dialog, "obstructions");
    // Rejected: the dialog's curtain still equals the one it was given.
    EXPECT_EQ(dialog->curtain, Basel().curtain);

    WhenModal([&](QWidget& modal) {
        typeLowerLimit(modal);
        qobject_cast<QDialog*>(&modal)->accept();
    });
    Click(*dialog, "obstructions");
    // Accepted: 12.5 becomes 125 tenths, and the obstructions are unchanged.
    EXPECT_EQ(dialog->curtain.elevLowTenths, 125);
    EXPECT_EQ(dialog->curtain.obstructions, Basel().curtain.obstructions);
}

// Export Horizon proposes a text file named after the site, in the folder of its site files.
TEST_F(SiteDlgTest, TheCurtainEditorProposesTheSitesHorizonFile)
{
    auto dialog = MakeDialog(Basel());
    QString proposal;
    WhenModal([&](QWidget& modal) {
        // Read before rejecting; the proposal is the site's name with ".txt", in the "pos" folder.
        proposal = qobject_cast<CCurtainDlg*>(&modal)->exportProposal;
        qobject_cast<QDialog*>(&modal)->reject();
    });
    Click(*dialog, "obstructions");
    EXPECT_TRUE(proposal.endsWith(QStringLiteral("/pos/Basel Nord.txt"))) << proposal.toStdString();
}

// After growing by 200 by 100, the map takes the whole growth. Its right edge is one gap in from
// the dialog's, and below it lie a gap, the button row and another gap. Cancel starts half a gap
// to the right of the map's centre and OK ends a full gap to the left of Cancel, so the gap
// between the two buttons is centred under the map.
TEST_F(SiteDlgTest, TheMapTakesTheRoomTheDialogGainsWithOkAndCancelUnderIt)
{
    auto dialog = MakeDialog(Basel());
    const QSize first = dialog->size();
    // The opening size is also the minimum.
    EXPECT_EQ(dialog->minimumSize(), first);
    const QRect mapBefore = dialog->Map().geometry();
    dialog->resize(first + QSize(200, 100));

    const QRect map = dialog->Map().geometry();
    EXPECT_EQ(map.size(), mapBefore.size() + QSize(200, 100));
    EXPECT_EQ(map.right(), dialog->width() - kGap - 1);
    const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
    const auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(map.bottom() + 1, dialog->height() - ok->height() - 2 * kGap);
    EXPECT_EQ(cancel->geometry().bottom() + 1, dialog->height() - kGap);
    EXPECT_EQ(cancel->x(), map.center().x() + kGap / 2);
    EXPECT_EQ(ok->geometry().right() + 1, cancel->x() - kGap);
    EXPECT_EQ(ok->geometry().bottom(), cancel->geometry().bottom());

    // A screenshot is saved only when the variable names a folder.
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty())
        dialog->grab().save(QDir(folder).filePath(QStringLiteral("site-dialog.png")));
}

// EditSite opens the site dialog modally and returns whether it was accepted. On Cancel the
// document's caption stays and no hint is sent. On OK the new name reaches the site and the
// caption, with exactly one prediction-changed hint.
TEST_F(SiteDlgTest, EditSiteCommitsToTheDocumentOnlyOnOk)
{
    CZeltDoc& doc = MakeDocument();
    const std::string caption = doc.SiteCaption();
    // Hints sent while making the document are cleared, so only EditSite's are counted.
    view.hints.clear();
    const auto rename = [](QWidget& modal, bool ok) {
        modal.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Gurten"));
        auto* dialog = qobject_cast<QDialog*>(&modal);
        ok ? dialog->accept() : dialog->reject();
    };

    WhenModal([&](QWidget& modal) { rename(modal, false); });
    EXPECT_FALSE(EditSite(doc, nullptr));
    EXPECT_EQ(doc.SiteCaption(), caption);
    EXPECT_TRUE(view.hints.empty());

    WhenModal([&](QWidget& modal) { rename(modal, true); });
    EXPECT_TRUE(EditSite(doc, nullptr));
    EXPECT_EQ(doc.Site().name, "Gurten");
    EXPECT_NE(doc.SiteCaption().find("Gurten"), std::string::npos);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

// A curtain drawn while the prediction ignores it: the Site Curtain dialog's offer to use it
// reaches the document with the site on OK, and is dropped with the site on Cancel.
TEST_F(SiteDlgTest, EditSiteSwitchesTheCurtainOnWhenTheUserTakesTheOffer)
{
    // Three dialogs are nested, and each callback is queued before the click that blocks on the
    // next one. The site dialog's callback queues the curtain step and clicks "obstructions". The
    // curtain step sets a curtain, queues a click on Yes in the message box, and presses OK, which
    // raises the offer. Whether the curtain is switched on and kept depends only on how the site
    // dialog closes.
    CZeltDoc& doc = MakeDocument();
    // The prediction starts out ignoring the curtain, which is what makes the offer appear.
    ASSERT_EQ(doc.Engine().UseCurtain(), 0);
    for (const bool confirmSite : {false, true}) {
        SCOPED_TRACE(confirmSite);
        bool offered = false;
        const auto drawAndAccept = [&](QWidget& curtainDlg) {
            ASSERT_NE(qobject_cast<CCurtainDlg*>(&curtainDlg), nullptr);
            curtainDlg.findChild<CCurtainCtrl*>(QStringLiteral("curtain"))->SetCurtain(Basel().curtain);
            WhenModal([&](QWidget& box) {
                ASSERT_NE(qobject_cast<QMessageBox*>(&box), nullptr);
                offered = true;
                qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)->click();
            });
            curtainDlg.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        };
        WhenModal([&](QWidget& siteDlg) {
            WhenModal(drawAndAccept);
            siteDlg.findChild<QPushButton*>(QStringLiteral("obstructions"))->click();
            auto* dialog = qobject_cast<QDialog*>(&siteDlg);
            confirmSite ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(EditSite(doc, nullptr), confirmSite);
        EXPECT_TRUE(offered);
        // The document switches the curtain on only when the site dialog is accepted.
        EXPECT_EQ(doc.Engine().UseCurtain(), confirmSite ? 1 : 0);
        EXPECT_EQ(doc.Site().curtain.obstructions == Basel().curtain.obstructions, confirmSite);
    }
}

#ifdef ZELT_HAVE_GDAL

// Tiles added in the Terrain dialog reach the document after the site they cover; tiles that do not
// cover the site are refused with the reason, and the site is kept.
TEST_F(SiteDlgTest, EditSiteTakesTheTerrainAfterTheSite)
{
    // addTile opens the terrain dialog from the site dialog. Depending on removeFirst, it either
    // removes the first listed tile or adds the same tile twice with a radius of 20. It then moves
    // the site to the given latitude and accepts. The site is set after the terrain dialog closes,
    // so the document has to check the tiles against the site as accepted.
    CZeltDoc& doc = MakeDocument();
    const QString tile = QString::fromUtf8(ZELT_TEST_DATA) + QStringLiteral("/dem/N44W072.hgt.zip");
    const auto addTile = [&](QWidget& siteDlg, double latitudeDeg, bool removeFirst) {
        WhenModal([&, removeFirst](QWidget& terrainDlg) {
            auto* dialog = qobject_cast<TerrainDialog*>(&terrainDlg);
            ASSERT_NE(dialog, nullptr);
            auto* tiles = dialog->findChild<QListWidget*>(QStringLiteral("tiles"));
            if (removeFirst) {
                tiles->item(0)->setSelected(true);
                dialog->findChild<QPushButton*>(QStringLiteral("remove"))->click();
            } else {
                // The same path twice: duplicates are listed once.
                dialog->chooseTiles = [&] { return QStringList{tile, tile}; };
                dialog->findChild<QPushButton*>(QStringLiteral("add"))->click();
                EXPECT_EQ(tiles->count(), 1) << "a tile is listed once";
                dialog->findChild<QDoubleSpinBox*>(QStringLiteral("radius"))->setValue(20);
                const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
                if (!folder.isEmpty())
                    dialog->grab().save(QDir(folder).filePath(QStringLiteral("terrain-dialog.png")));
            }
            dialog->accept();
        });
        siteDlg.findChild<QPushButton*>(QStringLiteral("terrain"))->click();
        SetFieldValue(*siteDlg.findChild<CFieldWnd*>(QStringLiteral("latitude")),
                      latitudeDeg * kRadiansPerDegree);
        SetFieldValue(*siteDlg.findChild<CFieldWnd*>(QStringLiteral("longitude")),
                      -71.253 * kRadiansPerDegree);
        qobject_cast<QDialog*>(&siteDlg)->accept();
    };

    WhenModal([&](QWidget& siteDlg) { addTile(siteDlg, 44.2573, false); });
    EXPECT_TRUE(EditSite(doc, nullptr));
    EXPECT_EQ(doc.Terrain().tiles, std::vector<std::string>{tile.toStdString()});
    // The radius entered as 20 is stored as 20000 in radiusM.
    EXPECT_EQ(doc.Terrain().reach.radiusM, 20000);
    EXPECT_TRUE(doc.Engine().Site().skyline.InUse());
    EXPECT_TRUE(ui.messages.empty());

    // The same tiles at a site in the next degree north: the site moves, the terrain goes.
    ui.messages.clear();
    // Only the latitude changes, to 45.5 degrees. The site is still taken, but the kept tiles no
    // longer cover it, so the skyline is dropped and one message gives the reason.
    WhenModal([&](QWidget& siteDlg) {
        SetFieldValue(*siteDlg.findChild<CFieldWnd*>(QStringLiteral("latitude")), 45.5 * kRadiansPerDegree);
        qobject_cast<QDialog*>(&siteDlg)->accept();
    });
    EXPECT_TRUE(EditSite(doc, nullptr));
    EXPECT_NEAR(doc.Site().latitude * kDegreesPerRadian, 45.5, 1e-9);
    EXPECT_FALSE(doc.Engine().Site().skyline.InUse());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("do not cover the site"), std::string::npos) << ui.messages[0];

    // Removing the last tile leaves the site without terrain.
    WhenModal([&](QWidget& siteDlg) { addTile(siteDlg, 44.2573, false); });
    // The result is not checked; the ASSERT after it makes sure the terrain is back on before the
    // removal is tested.
    EditSite(doc, nullptr);
    ASSERT_TRUE(doc.Engine().Site().skyline.InUse());
    // removeFirst selects the only listed tile and removes it.
    WhenModal([&](QWidget& siteDlg) { addTile(siteDlg, 44.2573, true); });
    EXPECT_TRUE(EditSite(doc, nullptr));
    EXPECT_FALSE(doc.Engine().Site().skyline.InUse());
}

#endif

} // namespace
