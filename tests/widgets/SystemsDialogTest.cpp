/*
 * Tests the GNSS systems dialog at three levels: the compact age strings from DataAgeText, the
 * dialog alone with hand-set data, epoch start and selection, and the EditSystems command on a
 * document with imported merged navigation data. The standalone fixture fills the dialog's public
 * fields before showing it. The tests then click check boxes and dialog buttons and read back the
 * systems field, the FakeUi messages and the result code. The document test arms WhenModalShown
 * before calling EditSystems, because the dialog runs modally and only that callback can drive it.
 */
#include "widgets/SystemsDialog.h"
#include "../document/DocumentFixture.h"
#include "../document/MergedNavigation.h"
#include "DialogDriving.h"
#include "WidgetShot.h"
#include "document/ProfileKeys.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

// The dialog's data array is indexed by the enum's underlying value.
std::size_t Slot(GnssSystem system)
{
    return static_cast<std::size_t>(system);
}

// The cases walk each boundary: under an hour gives "< 1 h", then whole hours below a day, then
// days and hours below ten days, then whole days. For example, 10 d minus 1 s is 863999 s, which
// is 9 days and 23 whole hours with the leftover seconds dropped. Beyond ten days the days round,
// so 161.625 days shows as 162. Negative ages take a U+2212 minus, except under an hour, where no
// sign shows.
TEST(SystemsDlg, DataAgesAreCompact)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "< 1 h"},
        {kHour - 1, "< 1 h"},
        {kHour, "1 h"},
        {kDay - 1, "23 h"},
        {kDay, "1 d 0 h"},
        {10 * kDay - 1, "9 d 23 h"},
        {10 * kDay, "10 d"},
        {1460 * kDay + 5 * kHour, "1460 d"},
        // Whole days round as the captions round them.
        {161 * kDay + 15 * kHour, "162 d"},
        {-(161 * kDay + 15 * kHour), "\u2212162 d"},
        {-5 * kHour, "\u22125 h"}, // data newer than the epoch start
        {-kHour / 2, "< 1 h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataAgeText(c.seconds).toStdString(), c.text) << c.seconds;
}

// GPS with 31 satellites 1.5 days old and shown, Galileo with 26 a day and 6 hours old and hidden,
// GLONASS without data but selected, the other systems without data.
class SystemsDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialog.epochStart = kEpochStart;
        // GPS is 1.5 days old at the epoch start and so shows "1 d 12 h"; Galileo's 30 hours show
        // as "1 d 6 h".
        dialog.data[Slot(GnssSystem::Gps)] = {31, kEpochStart - 1.5 * kDay};
        dialog.data[Slot(GnssSystem::Galileo)] = {26, kEpochStart - 30 * kHour};
        // GPS and GLONASS are on and Galileo is off; GLONASS has no data, which lets the tests
        // cover a selected system that has nothing to show.
        dialog.systems = {true, true, false, false, false, false};
        ShowActiveDialog(dialog);
    }

    // Only differences from this epoch matter for the ages.
    static constexpr double kEpochStart = 1e9;
    FakeUi ui;
    SystemsDialog dialog{ui};
};

TEST_F(SystemsDlgTest, EachSystemShowsItsDataAndWhetherItIsShown)
{
    const struct {
        GnssSystem system;
        bool enabled;
        bool checked;
        const char* count;
        const char* age;
    } rows[] = {
        {GnssSystem::Gps, true, true, "31", "1 d 12 h"},
        {GnssSystem::Glonass, false, false, "no data", ""}, // selected, but nothing to show
        {GnssSystem::Galileo, true, false, "26", "1 d 6 h"},
        {GnssSystem::Navic, false, false, "no data", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(SystemName(r.system));
        // A system without data is disabled and unchecked even when it is selected, as the GLONASS
        // row shows.
        EXPECT_EQ(dialog.CheckBox(r.system)->isEnabled(), r.enabled);
        EXPECT_EQ(dialog.CheckBox(r.system)->isChecked(), r.checked);
        EXPECT_EQ(dialog.CountLabel(r.system)->text().toStdString(), r.count);
        EXPECT_EQ(dialog.AgeLabel(r.system)->text().toStdString(), r.age);
    }
    // The "&E" is a Qt mnemonic, so Alt+E toggles Galileo.
    EXPECT_EQ(dialog.CheckBox(GnssSystem::Galileo)->text(), QStringLiteral("Galileo (&E)"));
    // Initial focus is on the first check box, GPS.
    EXPECT_EQ(QApplication::focusWidget(), dialog.CheckBox(GnssSystem::Gps));
    WidgetShot(dialog, "systems-dialog-some-data");
}

TEST_F(SystemsDlgTest, OkIsRefusedUntilASystemWithDataIsChecked)
{
    // With GPS unchecked, no system that has data is checked (GLONASS is on but empty), so OK must
    // be refused.
    dialog.CheckBox(GnssSystem::Gps)->click();
    ClickDialogButton(dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages.front(), "Please check at least one system that has orbit data.");
    EXPECT_TRUE(dialog.isVisible());
    // A refused OK writes nothing back to systems, and focus returns to GPS after the message.
    EXPECT_EQ(dialog.systems, (SystemSelection{true, true, false, false, false, false})) << "untouched";
    EXPECT_EQ(QApplication::focusWidget(), dialog.CheckBox(GnssSystem::Gps));

    // Checking Galileo gives a system with data, so OK is accepted without a second message.
    dialog.CheckBox(GnssSystem::Galileo)->click();
    ClickDialogButton(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.messages.size(), 1U);
    // GLONASS has no data: its choice stays as it came.
    EXPECT_EQ(dialog.systems, (SystemSelection{false, true, true, false, false, false}));
}

TEST_F(SystemsDlgTest, CancelLeavesTheSelectionAlone)
{
    // Galileo is checked inside the dialog, but Cancel must not carry that change back to systems.
    dialog.CheckBox(GnssSystem::Galileo)->click();
    ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.systems, (SystemSelection{true, true, false, false, false, false}));
}

// With the document: the dialog shows what the engine holds, and OK commits through the document,
// which keeps the choice in the profile.
class SystemsCommandTest : public DocumentTest
{
};

TEST_F(SystemsCommandTest, TheDialogShowsTheDocumentsDataAndOkCommitsAndStoresTheChoice)
{
    CZeltDoc& doc = MakeDocument();
    ImportMerged2023(doc);
    // Hints from the import are cleared so that only those caused by EditSystems are counted.
    view.hints.clear();
    // Builds the driver for the modal dialog: it checks that every system is on and that the
    // counts come from the document, then unchecks Galileo and closes with OK or Cancel.
    const auto uncheckGalileoAndClose = [](bool ok) {
        return [ok](SystemsDialog& dialog) {
            for (const GnssSystem system : kGnssSystems)
                EXPECT_TRUE(dialog.CheckBox(system)->isChecked()) << SystemName(system);
            EXPECT_EQ(dialog.CountLabel(GnssSystem::BeiDou)->text(), QStringLiteral("43"));
            EXPECT_EQ(dialog.CountLabel(GnssSystem::Qzss)->text(), QStringLiteral("4"));
            // The newest records of the file are some hours older than the epoch start.
            EXPECT_TRUE(dialog.AgeLabel(GnssSystem::Galileo)->text().endsWith(QStringLiteral(" h")));
            if (ok)
                WidgetShot(dialog, "systems-dialog");
            dialog.CheckBox(GnssSystem::Galileo)->click();
            ClickDialogButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        };
    };

    // With Cancel, EditSystems returns false, the engine keeps all systems and the view gets no
    // hint.
    WhenModalShown<SystemsDialog>(uncheckGalileoAndClose(false));
    EXPECT_FALSE(EditSystems(doc, nullptr));
    EXPECT_EQ(doc.Engine().Systems(), kAllSystems);
    EXPECT_TRUE(view.hints.empty());

    WhenModalShown<SystemsDialog>(uncheckGalileoAndClose(true));
    EXPECT_TRUE(EditSystems(doc, nullptr));
    // With OK, the engine drops Galileo: its available set empties, BeiDou keeps 43, and exactly
    // one prediction-changed hint reaches the view.
    EXPECT_EQ(doc.Engine().Systems(), (SystemSelection{true, true, false, true, true, true}));
    EXPECT_TRUE(doc.Engine().Available().OfSystem(GnssSystem::Galileo).Empty());
    EXPECT_EQ(doc.Engine().Available().OfSystem(GnssSystem::BeiDou).Count(), 43);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    // The profile stores the systems that are on as letters in enum order, with Galileo's E left
    // out.
    EXPECT_EQ(profile.GetString(ProfileKeys::kOptions, ProfileKeys::kSystems, ""), "GRCJI");
}

} // namespace
