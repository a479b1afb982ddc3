/*
 * Drives the option dialogs (minimum elevation, satellite deselection and almanac address) with
 * real keystrokes and clicks, then checks the commands that run them against a document or
 * profile. The dialog tests work on the public members each dialog is filled from and writes back
 * to. The command tests register a callback with WhenModalShown before calling the command; the
 * callback works the modal dialog and closes it. Afterwards the test checks the engine, the view's
 * hints or the profile, and what the command returned.
 */
#include "../document/DocumentFixture.h"
#include "DialogDriving.h"
#include "WidgetShot.h"
#include "document/ProfileKeys.h"
#include "widgets/CElevMinDlg.h"
#include "widgets/CElevationDialWnd.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CGetAlmanacsDlg.h"
#include "widgets/CSelSvCtrl.h"
#include "widgets/CSvDeselectDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace
{

// Satellite masks carry PRN n in bit n-1: kFirst24 holds PRNs 1 to 24, 0x4 is PRN 3, and kAll is
// all 32.
constexpr quint32 kAll = 0xFFFFFFFFU;
constexpr quint32 kFirst24 = 0x00FFFFFFU;
constexpr double kValueTolerance = 1e-9;

// Waits until the dialog is active so typed keys reach its focused field; if the wait fails,
// ASSERT_TRUE returns from this helper only, not from the calling test.
void ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

void ClickOk(QDialog& dialog)
{
    Button(dialog, QDialogButtonBox::Ok)->click();
}

void ClickCancel(QDialog& dialog)
{
    Button(dialog, QDialogButtonBox::Cancel)->click();
}

// Sends the characters one key click at a time, so the field can refuse each one separately.
void TypeInto(QWidget* widget, const char* keys)
{
    QTest::keyClicks(widget, QString::fromLatin1(keys));
}

// Elevation Min.

TEST(ElevMinDlg, TheDialFollowsEveryAcceptedKeystroke)
{
    FakeUi ui;
    CElevMinDlg dialog(ui);
    dialog.elevation = 5.0;
    ShowActive(dialog);
    CFieldWnd* field = dialog.FieldWnd();
    EXPECT_NEAR(GetFieldValue(*field), 5.0, kValueTolerance);
    EXPECT_EQ(dialog.Dial()->Elevation(), 5.0);

    // The field has the focus from the start: the first digit starts a fresh value.
    TypeInto(field, "3");
    EXPECT_NEAR(dialog.Dial()->Elevation(), 3.0, kValueTolerance);
    TypeInto(field, ".7");
    EXPECT_NEAR(dialog.Dial()->Elevation(), 3.7, kValueTolerance);
    EXPECT_NEAR(dialog.elevation, 3.7, kValueTolerance);
    // A letter is refused: the field and dial keep 3.7, and FakeUi records one beep.
    TypeInto(field, "x");
    EXPECT_NEAR(dialog.Dial()->Elevation(), 3.7, kValueTolerance) << "a refused key moves nothing";
    EXPECT_EQ(ui.beeps, 1);
    WidgetShot(dialog, "elev-min-dialog");

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.elevation, 3.7, kValueTolerance);
}

TEST(ElevMinDlg, NinetyFiveIsRefusedUntilCorrected)
{
    FakeUi ui;
    CElevMinDlg dialog(ui);
    dialog.elevation = 45.0;
    ShowActive(dialog);
    CFieldWnd* field = dialog.FieldWnd();

    // After "9" the dial shows 9. The "5" that makes 95 is still shown in the field, but the dial
    // does not take it.
    TypeInto(field, "95");
    EXPECT_NEAR(GetFieldValue(*field), 95, kValueTolerance);
    EXPECT_NEAR(dialog.Dial()->Elevation(), 9, kValueTolerance) << "the dial shows no refused value";
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.beeps, 1);
    // The expected 45 below shows that the refused OK leaves the field ready to take a fresh value
    // instead of appending to 95.
    TypeInto(field, "45");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.elevation, 45, kValueTolerance);
}

// SVs Deselection: PRNs 1..24 have an almanac, PRN 3 is deselected.

class SvDeselectDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Only the members are set before showing, so the grid checks below prove the dialog
        // copies them in when it opens.
        dialog.available.SetMask(kFirst24);
        dialog.deselected.SetMask(0x4);
        ShowActive(dialog);
    }

    CSvDeselectDlg dialog;
};

TEST_F(SvDeselectDlgTest, TheGridStartsFromTheMembers)
{
    EXPECT_EQ(dialog.Grid()->Available(), kFirst24);
    EXPECT_EQ(dialog.Grid()->Deselected(), 0x4U);
    WidgetShot(dialog, "sv-deselect-dialog");
}

TEST_F(SvDeselectDlgTest, AllThenOkDeselectsEverySatelliteWithOrWithoutAnAlmanac)
{
    // The UseNone button deselects every PRN, including 25 to 32, which have no almanac.
    dialog.UseNoneButton()->click();
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.deselected.Mask(), kAll);
    EXPECT_EQ(dialog.available.Mask(), kFirst24) << "the dialog edits only the deselection";
}

TEST_F(SvDeselectDlgTest, NoneThenAClickThenOkKeepsTheOneClickedSatellite)
{
    // UseAll clears the deselection, so after the click the only deselected satellite is the
    // clicked cell, PRN 30.
    dialog.UseAllButton()->click();
    CSelSvCtrl* grid = dialog.Grid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(29).center()); // PRN 30, no almanac
    ClickOk(dialog);
    EXPECT_EQ(dialog.deselected.Mask(), quint32{1} << 29);
}

TEST_F(SvDeselectDlgTest, CancelLeavesTheMembersAlone)
{
    dialog.UseNoneButton()->click();
    ClickCancel(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.deselected.Mask(), 0x4U);
}

// Get Almanacs.

TEST(GetAlmanacsDlg, ABlankAddressIsRefusedAndTheDialogStaysOpen)
{
    for (const char* typed : {"", "   "}) {
        FakeUi ui;
        CGetAlmanacsDlg dialog(ui);
        dialog.address = "https://almanacs.example.org/";
        ShowActive(dialog);
        QLineEdit* edit = dialog.AddressEdit();
        EXPECT_EQ(edit->text().toStdString(), "https://almanacs.example.org/");

        edit->setText(QString::fromLatin1(typed));
        // Focus is moved to OK first, so the focus check below proves the refusal puts it back in
        // the edit.
        Button(dialog, QDialogButtonBox::Ok)->setFocus();
        ClickOk(dialog);

        ASSERT_EQ(ui.messages.size(), 1U) << '"' << typed << '"';
        EXPECT_EQ(ui.messages.front(), "Please enter a name !");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(dialog.address, "https://almanacs.example.org/");
        if (std::string(typed).empty())
            WidgetShot(dialog, "get-almanacs-dialog");
        ClickCancel(dialog);
    }
}

TEST(GetAlmanacsDlg, OkTakesTheAddressWithoutTheBlanksAround)
{
    FakeUi ui;
    CGetAlmanacsDlg dialog(ui);
    ShowActive(dialog);
    // Blanks on both sides must be trimmed before the address is stored.
    dialog.AddressEdit()->setText(QStringLiteral("  https://almanacs.example.org/week  "));
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address, "https://almanacs.example.org/week");
    EXPECT_TRUE(ui.messages.empty());
}

// The glue: each command fills its dialog from the document or profile and commits only on OK.

class OptionCommandsTest : public DocumentTest
{
};

TEST_F(OptionCommandsTest, ElevMinCommitsOnlyOnOk)
{
    CZeltDoc& doc = MakeDocument();
    const std::size_t hintsBefore = view.hints.size();
    // Typing "1" replaces the document's 5.0 with 1.0 because the field starts focused; the engine
    // keeps tenths, so the expected value goes from 50 to 10.
    const auto typeAndClose = [](bool ok) {
        return [ok](CElevMinDlg& dialog) {
            EXPECT_NEAR(GetFieldValue(*dialog.FieldWnd()), 5.0, kValueTolerance) << "the document's mask";
            TypeInto(dialog.FieldWnd(), "1"); // a fresh 1.0
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        };
    };

    // On Cancel the command returns false, the engine keeps 50 tenths and no hint is sent; on OK
    // exactly one kHintPredictionChanged hint follows.
    WhenModalShown<CElevMinDlg>(typeAndClose(false));
    EXPECT_FALSE(EditElevMin(doc, nullptr));
    EXPECT_EQ(doc.Engine().ElevMinTenths(), 50);
    EXPECT_EQ(view.hints.size(), hintsBefore);

    WhenModalShown<CElevMinDlg>(typeAndClose(true));
    EXPECT_TRUE(EditElevMin(doc, nullptr));
    EXPECT_EQ(doc.Engine().ElevMinTenths(), 10);
    ASSERT_EQ(view.hints.size(), hintsBefore + 1);
    EXPECT_EQ(view.hints.back(), kHintPredictionChanged);
}

TEST_F(OptionCommandsTest, SvsCommitsOnlyOnOk)
{
    CZeltDoc& doc = MakeDocument();
    const quint32 available = doc.Engine().Available().Mask();
    ASSERT_NE(available, 0U) << "the shipped almanac";
    const std::size_t hintsBefore = view.hints.size();
    // The dialog must open on the engine's available mask with nothing deselected; OK then commits
    // every PRN as deselected and leaves availability untouched.
    const auto allAndClose = [available](bool ok) {
        return [available, ok](CSvDeselectDlg& dialog) {
            EXPECT_EQ(dialog.Grid()->Available(), available);
            EXPECT_EQ(dialog.Grid()->Deselected(), 0U);
            dialog.UseNoneButton()->click();
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        };
    };

    WhenModalShown<CSvDeselectDlg>(allAndClose(false));
    EXPECT_FALSE(EditSvs(doc, nullptr));
    EXPECT_EQ(doc.Engine().Deselected().Mask(), 0U);
    EXPECT_EQ(view.hints.size(), hintsBefore);

    WhenModalShown<CSvDeselectDlg>(allAndClose(true));
    EXPECT_TRUE(EditSvs(doc, nullptr));
    EXPECT_EQ(doc.Engine().Deselected().Mask(), kAll);
    EXPECT_EQ(doc.Engine().Available().Mask(), available);
    ASSERT_EQ(view.hints.size(), hintsBefore + 1);
    EXPECT_EQ(view.hints.back(), kHintPredictionChanged);
}

TEST_F(OptionCommandsTest, AnEmptyAlmanacAddressIsNeitherReturnedNorWritten)
{
    std::string address = "unchanged";
    // With nothing in the profile, the edit starts on the default address. Clearing it and
    // pressing OK only shows the message, so Cancel ends the dialog.
    WhenModalShown<CGetAlmanacsDlg>([this](CGetAlmanacsDlg& dialog) {
        EXPECT_EQ(dialog.AddressEdit()->text().toStdString(), ProfileKeys::kAlmanacsDefault);
        dialog.AddressEdit()->clear();
        ClickOk(dialog);
        EXPECT_EQ(ui.messages.size(), 1U);
        EXPECT_TRUE(dialog.isVisible()) << "refused, still open";
        ClickCancel(dialog);
    });
    // On cancel the out-parameter keeps its old text and nothing is written to the profile.
    EXPECT_EQ(EditAlmanacAddress(profile, ui, nullptr, address), AlmanacPageChoice::kCancelled);
    EXPECT_EQ(address, "unchanged");
    EXPECT_TRUE(profile.Values().empty());
}

// Download asks for Update Orbits: the page's address is neither opened nor kept.
TEST_F(OptionCommandsTest, DownloadLeavesTheAddressAlone)
{
    std::string address = "unchanged";
    WhenModalShown<CGetAlmanacsDlg>([](CGetAlmanacsDlg& dialog) {
        dialog.AddressEdit()->setText(QStringLiteral("https://new.example.org/"));
        dialog.DownloadButton()->click();
    });
    // Download returns its own choice and writes neither the edited address nor the profile.
    EXPECT_EQ(EditAlmanacAddress(profile, ui, nullptr, address), AlmanacPageChoice::kDownload);
    EXPECT_EQ(address, "unchanged");
    EXPECT_TRUE(profile.Values().empty());
}

TEST_F(OptionCommandsTest, AConfirmedAlmanacAddressIsWrittenBackAndReturned)
{
    using namespace ProfileKeys;
    // The stored address must appear in the edit, and the confirmed one must be both written back
    // under the same keys and returned through the out-parameter.
    profile.WriteString(kWeb, kAlmanacs, "https://old.example.org/");
    std::string address;
    WhenModalShown<CGetAlmanacsDlg>([](CGetAlmanacsDlg& dialog) {
        EXPECT_EQ(dialog.AddressEdit()->text().toStdString(), "https://old.example.org/");
        dialog.AddressEdit()->setText(QStringLiteral("https://new.example.org/"));
        ClickOk(dialog);
    });
    EXPECT_EQ(EditAlmanacAddress(profile, ui, nullptr, address), AlmanacPageChoice::kOpenPage);
    EXPECT_EQ(address, "https://new.example.org/");
    EXPECT_EQ(profile.GetString(kWeb, kAlmanacs, ""), "https://new.example.org/");
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
