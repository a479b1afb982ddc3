/*
 * Drives the epoch, current-time and time-zone dialogs through their named child widgets, the same
 * way a user would: typing digits, clicking spin arrows and picking combo entries. Each test then
 * reads the values the dialog reports back. An injected UTC clock lets the time-zone tests move
 * "now" by assigning a fixture member, so the live clocks can be checked without waiting for real
 * time to pass. A modal runner answers dialogs opened by the document-side edit functions. It
 * checks that the document and its views change only when the user confirms with OK. A final test
 * shows every dialog and checks that no visible control extends past the dialog's edge.
 */
#include "../document/DocumentFixture.h"
#include "../engine/FakeUi.h"
#include "widgets/CCurrentTimeDlg.h"
#include "widgets/CEpochDlg.h"
#include "widgets/CTimeZoneDlg.h"
#include "widgets/MinuteSpin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// Seconds in an hour, kept as a double so expressions like 7.5 * kHour stay fractional.
constexpr double kHour = 3600;
constexpr long kDay = 17142;                        // 2026-12-12
// Every expected start and current time below is this value plus an offset in seconds.
constexpr double kMidnight = kDay * kSecondsPerDay; // its start as a local GpsTime

// Finds a child by object name. A missing child is reported as a test failure rather than being
// silently skipped, but the null is still dereferenced, so the running test is not expected to get
// past that point.
template <class Widget> Widget& Child(const QWidget& dialog, const char* name)
{
    auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return *child;
}

// Types a time over a time field's "hhmmss" digits, from its first digit on.
void TypeTime(CFieldWnd& field, const char* digits)
{
    // Ctrl+Home puts the caret on the first digit. The typed digits then overwrite from there, so
    // typing "0615" changes only the hours and minutes and leaves the seconds as they were.
    QTest::keyClick(&field, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(&field, digits);
}

// Clicks the "up" or "down" tool button inside the named MinuteSpin.
void Step(const QWidget& dialog, const char* spin, const char* button)
{
    QTest::mouseClick(&Child<QToolButton>(Child<MinuteSpin>(dialog, spin), button), Qt::LeftButton);
}

// Saves a picture of the dialog as NAME.png in $ZELT_SHOT_DIR when it is set.
QImage Shot(QWidget& dialog, const char* name)
{
    // The picture is grabbed even when no folder is set, so callers can always check that it is
    // not null.
    const QImage picture = dialog.grab().toImage();
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    return picture;
}

TEST(MinuteSpin, StepsWrapAroundMidnight)
{
    struct Case {
        double time;
        int delta;
        double expected;
    };
    // {86400, 1, 0} shows that an input of a full day is treated as the start of the day.
    const Case cases[] = {
        {0, -1, 86340}, {86370, 1, 0},   {86339.9, 1, 86399.9}, {86340, 1, 0},    {30, -1, 86340},
        {60, -1, 0},    {3600, 1, 3660}, {86400, 1, 0},         {7200, -2, 7080},
    };
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(StepTimeOfDay(test.time, test.delta), test.expected)
            << test.time << " " << test.delta;
}

TEST(EpochDlg, FromAndToGiveStartAndDuration)
{
    struct Case {
        const char* what;
        const char* from; // typed "hhmmss"
        const char* to;
        double start;
        double duration;
    };
    // A "to" time at or before the "from" time belongs to the next day. For example, 22:00 to
    // 02:00 gives (24 - 22 + 2) h = 4 h. Equal times give a full 24 h rather than zero.
    const Case cases[] = {
        {"22:00 to 02:00 runs past midnight", "220000", "020000", kMidnight + 22 * kHour, 4 * kHour},
        {"equal times are a whole day", "100000", "100000", kMidnight + 10 * kHour, 24 * kHour},
        {"a plain morning", "073000", "120000", kMidnight + 7.5 * kHour, 4.5 * kHour},
        {"to 24h is midnight", "000000", "240000", kMidnight, 24 * kHour},
    };
    const EnglishLocaleTexts locale;
    for (const Case& test : cases) {
        // Each case starts from the same 08:00-for-12-hours epoch, so any field a case leaves
        // untouched keeps that value.
        CEpochDlg dialog(kMidnight + 8 * kHour, 12 * kHour, locale);
        TypeTime(Child<CFieldWnd>(dialog, "fromField"), test.from);
        TypeTime(Child<CFieldWnd>(dialog, "toField"), test.to);
        // accept() is called directly, without showing the dialog, so these checks cover the
        // values the dialog computes rather than anything about how it is displayed.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << test.what;
        EXPECT_DOUBLE_EQ(dialog.Start(), test.start) << test.what;
        EXPECT_DOUBLE_EQ(dialog.Duration(), test.duration) << test.what;
    }
}

TEST(EpochDlg, LoadsTheEpochAndKeepsItWhenConfirmedUnchanged)
{
    const EnglishLocaleTexts locale;
    // The 0.75 s fraction checks how a non-whole start is loaded. The fields show whole seconds,
    // and the end field shows 22 h + 6 h wrapped to 4 h.
    CEpochDlg dialog(kMidnight + 22 * kHour + 0.75, 6 * kHour, locale);

    EXPECT_EQ(Child<CGpsDateCtrl>(dialog, "calendar").Day(), kDay);
    EXPECT_EQ(Child<QComboBox>(dialog, "monthCombo").currentText(), QStringLiteral("December"));
    EXPECT_EQ(Child<QComboBox>(dialog, "yearCombo").currentText(), QStringLiteral("2026"));
    EXPECT_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "fromField")), 22 * kHour);
    EXPECT_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "toField")), 4 * kHour);
    EXPECT_EQ(Child<CClockWnd>(dialog, "fromClock").Time(), 22 * kHour);
    EXPECT_EQ(Child<CClockWnd>(dialog, "toClock").Time(), 4 * kHour);
    // The calendar is not limited.
    EXPECT_EQ(Child<CGpsDateCtrl>(dialog, "calendar").FirstDay(), 0);

    // Confirming without edits returns the start without its 0.75 s fraction, while the duration
    // stays exactly 6 h.
    dialog.accept();
    EXPECT_DOUBLE_EQ(dialog.Start(), kMidnight + 22 * kHour);
    EXPECT_DOUBLE_EQ(dialog.Duration(), 6 * kHour);
}

TEST(EpochDlg, SpinsAndTypingMoveTheTimeAndItsClock)
{
    const EnglishLocaleTexts locale;
    // The duration of 23:59:30 puts the end at 86370 s of the day. That sets up the wrap checked
    // below.
    CEpochDlg dialog(kMidnight, 23 * kHour + 59 * 60 + 30, locale);
    CFieldWnd& from = Child<CFieldWnd>(dialog, "fromField");
    CFieldWnd& to = Child<CFieldWnd>(dialog, "toField");

    // Stepping down from 00:00:00 wraps back to 23:59:00.
    Step(dialog, "fromSpin", "down");
    EXPECT_EQ(GetFieldValue(from), 86340);
    EXPECT_EQ(Child<CClockWnd>(dialog, "fromClock").Time(), 86340);
    // Stepping up from 23:59:30 wraps to 00:00:00.
    Step(dialog, "toSpin", "up");
    EXPECT_EQ(GetFieldValue(to), 0);
    EXPECT_EQ(Child<CClockWnd>(dialog, "toClock").Time(), 0);
    // The other time stays where it was.
    EXPECT_EQ(GetFieldValue(from), 86340);

    // Only four digits are typed. The seconds stay at 0 from the wrap above, giving 06:15:00.
    TypeTime(to, "0615");
    EXPECT_EQ(GetFieldValue(to), 6 * kHour + 15 * 60);
    EXPECT_EQ(Child<CClockWnd>(dialog, "toClock").Time(), 6 * kHour + 15 * 60);
    // A spin after typing steps from the typed time.
    Step(dialog, "toSpin", "up");
    EXPECT_EQ(GetFieldValue(to), 6 * kHour + 16 * 60);
}

TEST(EpochDlg, TheDateComesFromTheCalendarAndItsCombos)
{
    const EnglishLocaleTexts locale;
    CEpochDlg dialog(kMidnight + 8 * kHour, 12 * kHour, locale);
    QComboBox& month = Child<QComboBox>(dialog, "monthCombo");

    // The key moves the month combo back one entry while the day of the month stays 12. Start
    // therefore becomes that November day plus the unchanged 08:00.
    QTest::keyClick(&month, Qt::Key_Up); // November
    dialog.accept();

    EXPECT_DOUBLE_EQ(dialog.Start(), DateToDayNumber(2026, 11, 12) * kSecondsPerDay + 8 * kHour);
}

class CurrentTimeDlgTest : public ::testing::Test
{
  protected:
    // The epoch 2026-12-12 22:00 for 4 hours, the current time at its start.
    static constexpr double kFirst = kMidnight + 22 * kHour;
    // kLast falls at 02:00 on the day after kFirst.
    static constexpr double kLast = kFirst + 4 * kHour;

    EnglishLocaleTexts locale;
    FakeUi ui;
};

TEST_F(CurrentTimeDlgTest, LoadsTheTimeAndLimitsTheCalendarToTheEpoch)
{
    // The current time 23:30 lies inside the epoch. The calendar range spans two days because the
    // epoch crosses midnight.
    CCurrentTimeDlg dialog(kFirst + 1.5 * kHour, kFirst, kLast, locale, ui);
    const auto& calendar = Child<CGpsDateCtrl>(dialog, "calendar");

    EXPECT_EQ(calendar.Day(), kDay);
    EXPECT_EQ(calendar.FirstDay(), kDay);
    EXPECT_EQ(calendar.LastDay(), kDay + 1);
    EXPECT_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "timeField")), 23.5 * kHour);
    EXPECT_EQ(Child<CClockWnd>(dialog, "timeClock").Time(), 23.5 * kHour);
}

TEST_F(CurrentTimeDlgTest, AcceptsTimesInsideTheEpochOnly)
{
    struct Case {
        long day;
        const char* typed;
        bool accepted;
        double current;
    };
    // Both ends of the epoch are accepted, so the range is inclusive. One second outside either
    // end is rejected, and so is the right time of day on the wrong day.
    const Case cases[] = {
        {kDay, "220000", true, kFirst},
        {kDay + 1, "020000", true, kLast},
        {kDay + 1, "013000", true, kMidnight + kSecondsPerDay + 1.5 * kHour},
        {kDay, "215959", false, 0},
        {kDay + 1, "020001", false, 0},
        {kDay + 1, "220000", false, 0},
    };
    for (const Case& test : cases) {
        // The FakeUi lives in the fixture across all cases, so messages from earlier cases must be
        // cleared.
        ui.messages.clear();
        CCurrentTimeDlg dialog(kFirst + kHour, kFirst, kLast, locale, ui);
        // The dialog is shown so the test can tell that a rejected accept() keeps it open.
        dialog.show();
        Child<CGpsDateCtrl>(dialog, "calendar").SetDay(test.day);
        CFieldWnd& time = Child<CFieldWnd>(dialog, "timeField");
        TypeTime(time, test.typed);
        // Focus is moved off the field first, so the final focus check shows that a rejection puts
        // focus back on the time field.
        Child<QPushButton>(dialog, "").setFocus(); // anywhere but the field

        dialog.accept();

        // A rejected time keeps the dialog open and leaves Current() at its value from
        // construction.
        EXPECT_EQ(dialog.isVisible(), !test.accepted) << test.typed;
        if (test.accepted) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << test.typed;
            EXPECT_DOUBLE_EQ(dialog.Current(), test.current) << test.typed;
            EXPECT_TRUE(ui.messages.empty()) << test.typed;
        } else {
            EXPECT_DOUBLE_EQ(dialog.Current(), kFirst + kHour) << test.typed;
            ASSERT_EQ(ui.messages.size(), 1U) << test.typed;
            EXPECT_EQ(ui.messages[0], "Please set current time between :\n"
                                      "Saturday, December 12, 2026 - 22:00:00\n"
                                      "and Sunday, December 13, 2026 - 02:00:00 !");
            EXPECT_EQ(dialog.focusWidget(), &time) << test.typed;
        }
    }
}

TEST_F(CurrentTimeDlgTest, TheSpinWrapsAndDrivesTheClock)
{
    // The dialog opens at 00:00 on the epoch's second day, so stepping down wraps to 23:59 and
    // stepping back up returns to 00:00.
    CCurrentTimeDlg dialog(kMidnight + kSecondsPerDay, kFirst, kLast, locale, ui);
    CFieldWnd& time = Child<CFieldWnd>(dialog, "timeField");

    Step(dialog, "timeSpin", "down");
    EXPECT_EQ(GetFieldValue(time), 86340);
    EXPECT_EQ(Child<CClockWnd>(dialog, "timeClock").Time(), 86340);
    Step(dialog, "timeSpin", "up");
    EXPECT_EQ(GetFieldValue(time), 0);
}

QDateTime Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return {QDate(year, month, day), QTime(hour, minute, second), Qt::UTC};
}

// UTC as the dialog's clocks read it, moved by hand.
class TimeZoneDlgTest : public ::testing::Test
{
  protected:
    UtcClock Clock()
    {
        // The lambda reads the utc member each time it is called. A test therefore moves the
        // dialog's "now" just by assigning utc, and the fixture must outlive every dialog given
        // this clock.
        return [this] { return utc; };
    }
    QDateTime utc = Utc(2026, 12, 12, 9, 30);
};

TEST_F(TimeZoneDlgTest, TheOffsetPicksItsZoneAndIsSavedByIt)
{
    struct Case {
        double offset;
        int zone;
        bool customShown;
        double custom;
        double saved;
    };
    // The fixed table has one zone per listed offset. Index 0 is a custom offset west of UTC,
    // index 29 a custom offset east, and index 13 plain UTC. An offset with a fraction, such as
    // 3600.7, still picks its listed zone, and the fraction is dropped on saving: -19800.4 is
    // saved as -19800. Any offset that is not listed, up to ±86400, uses a custom zone, whose
    // field holds the magnitude. Offsets beyond a day fall back to UTC and are saved as 0.
    const Case cases[] = {
        {0, 13, false, 0, 0},
        {3600, 14, false, 0, 3600},
        {3600.7, 14, false, 0, 3600},
        {-43200, 1, false, 0, -43200},
        {43200, 28, false, 0, 43200},
        {12600, 17, false, 0, 12600},
        {5400, 29, true, 5400, 5400},
        {-19800.4, 0, true, 19800.4, -19800},
        {86400, 29, true, 86400, 86400},
        {-86400, 0, true, 86400, -86400},
        {200000, 13, false, 0, 0},
        {-86401, 13, false, 0, 0},
    };
    for (const Case& test : cases) {
        CTimeZoneDlg dialog(test.offset, {}, Clock());
        // The dialog is shown so that isVisible() reports the state of the custom field and label.
        dialog.show();
        EXPECT_EQ(Child<QComboBox>(dialog, "zoneCombo").currentIndex(), test.zone) << test.offset;
        EXPECT_EQ(dialog.Zone(), test.zone) << test.offset;
        EXPECT_EQ(Child<CFieldWnd>(dialog, "customField").isVisible(), test.customShown) << test.offset;
        EXPECT_EQ(Child<QLabel>(dialog, "customLabel").isVisible(), test.customShown) << test.offset;
        EXPECT_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "customField")), test.custom) << test.offset;
        dialog.accept();
        EXPECT_EQ(dialog.Offset(), test.saved) << test.offset;
    }
}

TEST_F(TimeZoneDlgTest, TheZoneListIsTheOneUsersKnow)
{
    CTimeZoneDlg dialog(0, {}, Clock());
    const auto& zones = Child<QComboBox>(dialog, "zoneCombo");
    // Each combo entry must match TimeZoneText at the same index, so the list and the text
    // function cannot drift apart.
    ASSERT_EQ(zones.count(), CTimeZoneDlg::kZoneCount);
    for (int entry = 0; entry < zones.count(); ++entry)
        EXPECT_EQ(zones.itemText(entry).toStdString(), TimeZoneText(entry));
    EXPECT_STREQ(TimeZoneText(0), "UTC - HH:MM:SS");
    EXPECT_STREQ(TimeZoneText(12), "(UTC - 01:00) Azores, Cape Verde Is.");
    EXPECT_STREQ(TimeZoneText(15), "(UTC + 02:00) Athens, Helsinki, Istanbul, Cairo, Israel");
    EXPECT_STREQ(TimeZoneText(16), "(UTC + 03:00) Baghdad, Nairobi, Moscow, Kuwait");
    EXPECT_STREQ(TimeZoneText(28), "(UTC + 12:00) Fiji, Marshall Is., Wellington, Auckland");
    EXPECT_STREQ(TimeZoneText(29), "UTC + HH:MM:SS");
    EXPECT_STREQ(TimeZoneText(30), "");
}

TEST_F(TimeZoneDlgTest, ChoosingAZoneOrTypingAnOffsetMovesTheLocalTime)
{
    // At 09:30 UTC, the +1 h zone shows 10:30 locally.
    CTimeZoneDlg dialog(3600, {}, Clock());
    dialog.show();
    auto& zones = Child<QComboBox>(dialog, "zoneCombo");
    CFieldWnd& custom = Child<CFieldWnd>(dialog, "customField");
    const CFieldWnd& local = Child<CFieldWnd>(dialog, "localField");
    const CFieldWnd& utc = Child<CFieldWnd>(dialog, "utcField");
    EXPECT_EQ(GetFieldValue(local), 10.5 * kHour);
    EXPECT_EQ(GetFieldValue(utc), 9.5 * kHour);

    // Switching to a custom zone uses the custom field's current magnitude, which is still 0 here,
    // so local time equals UTC.
    zones.setCurrentIndex(CTimeZoneDlg::kCustomWestZone);
    EXPECT_TRUE(custom.isVisible());
    EXPECT_EQ(GetFieldValue(local), 9.5 * kHour); // the custom field still holds 0

    // "0230" sets the magnitude to 2.5 h. In the west zone this gives -2.5 h, so 09:30 becomes
    // 07:00. Offset() reports the choice before the dialog is accepted.
    TypeTime(custom, "0230");
    EXPECT_EQ(dialog.Offset(), -2.5 * kHour);
    EXPECT_EQ(GetFieldValue(local), 7 * kHour);
    EXPECT_EQ(Child<CClockWnd>(dialog, "localClock").Time(), 7 * kHour);

    // The same magnitude east gives +2.5 h, so local time becomes 12:00.
    zones.setCurrentIndex(CTimeZoneDlg::kCustomEastZone);
    EXPECT_EQ(dialog.Offset(), 2.5 * kHour);
    EXPECT_EQ(GetFieldValue(local), 12 * kHour);

    // The listed zone at index 5 is UTC-8: 09:30 - 8 h = 01:30, which is saved as -28800.
    zones.setCurrentIndex(5); // Pacific
    EXPECT_FALSE(custom.isVisible());
    EXPECT_EQ(GetFieldValue(local), 1.5 * kHour);
    EXPECT_EQ(GetFieldValue(utc), 9.5 * kHour);
    dialog.accept();
    EXPECT_EQ(dialog.Offset(), -28800);
}

TEST_F(TimeZoneDlgTest, TheClocksRunWhileShownAndStopWhenClosed)
{
    // With a -5 h offset, 15:30 UTC shows 10:30 locally. The fields are filled at construction,
    // before the dialog is shown.
    utc = Utc(2026, 12, 12, 15, 30);
    CTimeZoneDlg dialog(-18000, {}, Clock());
    const CFieldWnd& local = Child<CFieldWnd>(dialog, "localField");
    const CFieldWnd& utcField = Child<CFieldWnd>(dialog, "utcField");
    EXPECT_FALSE(local.isEnabled());
    EXPECT_FALSE(utcField.isEnabled());
    EXPECT_EQ(GetFieldValue(local), 10.5 * kHour);
    EXPECT_EQ(GetFieldValue(utcField), 15.5 * kHour);

    dialog.show();
    EXPECT_TRUE(dialog.Refreshing());
    // Now 04:59:58 UTC minus 5 h is -2 s, which wraps to 86398 (23:59:58 of the previous day). The
    // UTC field shows 5 h + 86398 - 86400 = 17998.
    utc = Utc(2026, 12, 13, 4, 59, 58);
    // qWaitFor spins the event loop, giving the refresh timer a chance to fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return GetFieldValue(local) == 86398; }));
    EXPECT_EQ(Child<CClockWnd>(dialog, "localClock").Time(), 86398);
    EXPECT_EQ(GetFieldValue(utcField), 5 * kHour + 86398 - kSecondsPerDay);
    EXPECT_EQ(Child<CClockWnd>(dialog, "utcClock").Time(), 5 * kHour + 86398 - kSecondsPerDay);

    dialog.close();
    EXPECT_FALSE(dialog.Refreshing());
    utc = Utc(2026, 12, 13, 11, 0);
    // Only time shows that a stopped clock stays stopped.
    QTest::qWait(2 * CTimeZoneDlg::kRefreshMs);
    EXPECT_EQ(GetFieldValue(local), 86398);
}

TEST_F(TimeZoneDlgTest, OkStopsTheClocks)
{
    CTimeZoneDlg dialog(0, {}, Clock());
    dialog.show();
    ASSERT_TRUE(dialog.Refreshing());
    dialog.accept();
    EXPECT_FALSE(dialog.Refreshing());
}

// The ids that the named zones' list shows, in its order.
QStringList ShownZones(const QTreeWidget& zones)
{
    // Only top-level items are checked, so this assumes the list is flat.
    QStringList shown;
    for (int i = 0; i < zones.topLevelItemCount(); ++i) {
        if (!zones.topLevelItem(i)->isHidden())
            shown << zones.topLevelItem(i)->text(CTimeZoneDlg::kZoneIdColumn);
    }
    return shown;
}

TEST_F(TimeZoneDlgTest, TheSearchNarrowsTheNamedZonesAndPicksOne)
{
    CTimeZoneDlg dialog(0, {}, Clock());
    dialog.show();
    auto& zones = Child<QTreeWidget>(dialog, "namedZones");
    auto& filter = Child<QLineEdit>(dialog, "zoneFilter");
    const int all = static_cast<int>(ShownZones(zones).size());
    // With no zone id given, the dialog opens on the fixed-offset choice.
    ASSERT_GT(all, 100); // the system's zones, not a short list of our own
    EXPECT_TRUE(Child<QRadioButton>(dialog, "fixedChoice").isChecked());

    struct Case {
        const char* typed;
        const char* found;  // one zone the search must show
        const char* hidden; // and one it must hide
    };
    // The second case expects the search to ignore case and to match "NEW york" against the id
    // America/New_York.
    const Case cases[] = {
        {"berlin", "Europe/Berlin", "Europe/Paris"},
        {"NEW york", "America/New_York", "Europe/Berlin"},
        {"helsinki", "Europe/Helsinki", "Europe/Berlin"},
    };
    for (const Case& c : cases) {
        filter.clear();
        QTest::keyClicks(&filter, QString::fromLatin1(c.typed));
        const QStringList shown = ShownZones(zones);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.found))) << c.typed;
        EXPECT_FALSE(shown.contains(QString::fromLatin1(c.hidden))) << c.typed;
        // The current item is checked against the filtered list. If the filter hid the previous
        // choice, the search must have moved the selection to a visible zone.
        EXPECT_LT(shown.size(), all) << c.typed;
        // What the search finds becomes the choice when the zone chosen before is hidden.
        ASSERT_NE(zones.currentItem(), nullptr) << c.typed;
        EXPECT_TRUE(shown.contains(zones.currentItem()->text(CTimeZoneDlg::kZoneIdColumn))) << c.typed;
    }
    filter.clear();
    // A filter with no match hides every zone. Clearing it brings back the full count.
    QTest::keyClicks(&filter, QStringLiteral("no such place"));
    EXPECT_TRUE(ShownZones(zones).isEmpty());
    filter.clear();
    EXPECT_EQ(ShownZones(zones).size(), all);

    // Selecting a named zone switches the radio choice to "named", and ZoneId then returns that
    // zone's id.
    zones.setCurrentItem(zones.findItems(QStringLiteral("Europe/Berlin"), Qt::MatchExactly).front());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "namedChoice").isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.ZoneId(), "Europe/Berlin");
}

TEST_F(TimeZoneDlgTest, ANamedZoneRunsItsClocksByItsDaylightSaving)
{
    // Berlin goes from CET (UTC+1) to CEST (UTC+2) at 01:00 UTC on 29 March 2026.
    utc = Utc(2026, 3, 29, 0, 59, 59);
    // A known id makes the named choice active and selects that item in the list. Its local clock
    // then follows the zone's rules rather than the fixed offset 0.
    CTimeZoneDlg dialog(0, "Europe/Berlin", Clock());
    const CFieldWnd& local = Child<CFieldWnd>(dialog, "localField");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "namedChoice").isChecked());
    EXPECT_EQ(Child<QTreeWidget>(dialog, "namedZones").currentItem()->text(CTimeZoneDlg::kZoneIdColumn),
              QStringLiteral("Europe/Berlin"));
    // One second before the switch, the +1 h rule gives 01:59:59.
    EXPECT_EQ(GetFieldValue(local), 1 * kHour + 59 * 60 + 59);
    utc = Utc(2026, 3, 29, 1, 0);
    // The dialog is not shown, so no timer runs and Refresh() is called by hand. At 01:00 UTC the
    // +2 h rule gives 03:00.
    dialog.Refresh();
    EXPECT_EQ(GetFieldValue(local), 3 * kHour);

    // Picking a fixed offset leaves the named zone.
    Child<QComboBox>(dialog, "zoneCombo").setCurrentIndex(14);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "fixedChoice").isChecked());
    // Zone 14 is +01:00. Picking it returns to the fixed choice, so 01:00 UTC shows 02:00, and
    // accepting clears the zone id.
    EXPECT_EQ(GetFieldValue(local), 2 * kHour);
    dialog.accept();
    EXPECT_EQ(dialog.ZoneId(), "");
    EXPECT_EQ(dialog.Offset(), kHour);
}

TEST_F(TimeZoneDlgTest, AZoneTheSystemLacksFallsBackToTheFixedOffset)
{
    // None of these ids is an exact zone id the system knows, including one with a trailing
    // newline. Each falls back to the fixed 5400 offset, so 09:30 UTC shows 11:00, and the saved
    // id is empty.
    for (const char* id : {"Atlantis/Capital", "../../etc/passwd", "Europe/Berlin\n"}) {
        CTimeZoneDlg dialog(5400, id, Clock());
        EXPECT_TRUE(Child<QRadioButton>(dialog, "fixedChoice").isChecked()) << id;
        EXPECT_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "localField")), 11 * kHour) << id;
        dialog.accept();
        EXPECT_EQ(dialog.ZoneId(), "") << id;
        EXPECT_EQ(dialog.Offset(), 5400) << id;
    }
}

// The glue between the frame's commands and the document.
class TimeDialogGlueTest : public DocumentTest
{
  protected:
    // Runs `edit` while `answer` handles the modal dialog it opens.
    template <class Dialog>
    bool RunModal(const std::function<bool()>& edit, const std::function<void(Dialog&)>& answer)
    {
        // The zero-delay timer fires only once edit() starts the modal dialog's event loop. This
        // lets the lambda find the dialog as the active modal widget and answer it while edit() is
        // still blocked.
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<Dialog*>(modal);
            // If the wrong window opens, or none does, it is closed so that edit() can return
            // instead of hanging the test.
            if (dialog == nullptr) {
                ADD_FAILURE() << "the dialog did not open";
                if (modal != nullptr)
                    modal->close();
                return;
            }
            answer(*dialog);
            answered = true;
        });
        const bool result = edit();
        // If the timer never ran, the dialog answers were never checked, so this is flagged as a
        // failure as well.
        EXPECT_TRUE(answered);
        return result;
    }
};

TEST_F(TimeDialogGlueTest, EpochIsCommittedOnOkOnly)
{
    CZeltDoc& doc = MakeDocument();
    // Setting a +1 h zone makes the dialog show local times that differ from the UTC the engine
    // stores.
    doc.OnTimeZoneConfirmed(kHour);
    const double startUtc = doc.Engine().StartTime();
    view.hints.clear();

    // Cancelling after an edit returns false and leaves the engine and the view hints untouched.
    EXPECT_FALSE(RunModal<CEpochDlg>([&] { return EditEpoch(doc, nullptr); },
                                     [](CEpochDlg& dialog) {
                                         TypeTime(Child<CFieldWnd>(dialog, "toField"), "230000");
                                         dialog.reject();
                                     }));
    EXPECT_EQ(doc.Engine().StartTime(), startUtc);
    EXPECT_TRUE(view.hints.empty());

    EXPECT_TRUE(RunModal<CEpochDlg>([&] { return EditEpoch(doc, nullptr); },
                                    [](CEpochDlg& dialog) {
                                        EXPECT_DOUBLE_EQ(GetFieldValue(Child<CFieldWnd>(dialog, "fromField")),
                                                         8 * kHour); // local
                                        TypeTime(Child<CFieldWnd>(dialog, "fromField"), "220000");
                                        TypeTime(Child<CFieldWnd>(dialog, "toField"), "020000");
                                        dialog.accept();
                                    }));
    const PredictionEngine& engine = doc.Engine();
    // The dialog works in local time, and the document turns it back into UTC by subtracting the 1
    // h zone offset.
    EXPECT_DOUBLE_EQ(engine.StartTime(), kMidnight + 21 * kHour); // 22:00 local is 21:00 UTC
    EXPECT_DOUBLE_EQ(engine.Duration(), 4 * kHour);
    // An accepted epoch sends exactly one hint to the view.
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(TimeDialogGlueTest, CurrentTimeIsCommittedOnOkOnly)
{
    CZeltDoc& doc = MakeDocument();
    // With a -1 h zone, the local time typed in the dialog is 1 h behind the UTC the engine
    // stores.
    doc.OnTimeZoneConfirmed(-kHour);
    const double currentUtc = doc.Engine().CurrentTime();
    view.hints.clear();

    EXPECT_FALSE(RunModal<CCurrentTimeDlg>([&] { return EditCurrentTime(doc, nullptr); },
                                           [](CCurrentTimeDlg& dialog) { dialog.reject(); }));
    EXPECT_EQ(doc.Engine().CurrentTime(), currentUtc);

    EXPECT_TRUE(RunModal<CCurrentTimeDlg>([&] { return EditCurrentTime(doc, nullptr); },
                                          [](CCurrentTimeDlg& dialog) {
                                              const auto& calendar = Child<CGpsDateCtrl>(dialog, "calendar");
                                              EXPECT_EQ(calendar.FirstDay(), kDay);
                                              TypeTime(Child<CFieldWnd>(dialog, "timeField"), "153000");
                                              dialog.accept();
                                          }));
    // 15:30 local plus 1 h gives 16:30 UTC. Because this lies inside the epoch, no message is
    // shown.
    EXPECT_DOUBLE_EQ(doc.Engine().CurrentTime(), kMidnight + 16.5 * kHour);
    EXPECT_EQ(view.hints, std::vector<int>{kHintCurrentTimeSet});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TimeDialogGlueTest, TimeZoneIsCommittedOnOkOnly)
{
    CZeltDoc& doc = MakeDocument();
    view.hints.clear();

    EXPECT_FALSE(RunModal<CTimeZoneDlg>([&] { return EditTimeZone(doc, nullptr); },
                                        [](CTimeZoneDlg& dialog) {
                                            Child<QComboBox>(dialog, "zoneCombo").setCurrentIndex(14);
                                            dialog.reject();
                                        }));
    // A rejected dialog leaves the default fixed zone with offset 0.
    EXPECT_EQ(doc.Engine().TimeZone(), TimeZoneRule::Fixed(0));
    EXPECT_TRUE(view.hints.empty());

    EXPECT_TRUE(RunModal<CTimeZoneDlg>([&] { return EditTimeZone(doc, nullptr); },
                                       [](CTimeZoneDlg& dialog) {
                                           // The clocks read the real UTC, the local one the choice.
                                           Child<QComboBox>(dialog, "zoneCombo").setCurrentIndex(14);
                                           const double shown =
                                               GetFieldValue(Child<CFieldWnd>(dialog, "localField")) -
                                               GetFieldValue(Child<CFieldWnd>(dialog, "utcField"));
                                           // The local minus UTC difference can go negative when
                                           // local time has passed midnight but UTC has not.
                                           // Adding a day and taking fmod maps it back to the 1 h
                                           // offset.
                                           EXPECT_EQ(std::fmod(shown + kSecondsPerDay, kSecondsPerDay),
                                                     kHour);
                                           dialog.accept();
                                       }));
    EXPECT_EQ(doc.Engine().TimeZone(), TimeZoneRule::Fixed(kHour));
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(TimeDialogGlueTest, ANamedZoneIsCommittedAsTheSystemsRule)
{
    CZeltDoc& doc = MakeDocument();
    EXPECT_TRUE(RunModal<CTimeZoneDlg>([&] { return EditTimeZone(doc, nullptr); },
                                       [](CTimeZoneDlg& dialog) {
                                           // Typing the full id narrows the list and makes that
                                           // zone the choice, with no explicit click.
                                           QTest::keyClicks(&Child<QLineEdit>(dialog, "zoneFilter"),
                                                            QStringLiteral("Europe/Berlin"));
                                           dialog.accept();
                                       }));
    const TimeZoneRule& zone = doc.Engine().TimeZone();
    EXPECT_EQ(zone.Name(), "Europe/Berlin");
    // Winter and summer of 2026 in Berlin.
    EXPECT_EQ(zone.OffsetAt(DateTimeToGpsTime(2026, 1, 15, 12, 0, 0)), kHour);
    EXPECT_EQ(zone.OffsetAt(DateTimeToGpsTime(2026, 7, 15, 12, 0, 0)), 2 * kHour);
    // The named zone's id is also written to the profile.
    EXPECT_EQ(profile.GetString("Operands", "TimeZoneId", ""), "Europe/Berlin");
}

TEST(TimeDialogs, RenderEachDialog)
{
    const EnglishLocaleTexts locale;
    FakeUi ui;
    // A fixed clock makes the time-zone pictures the same on every run.
    const UtcClock clock = [] { return Utc(2026, 3, 29, 9, 30); };
    CEpochDlg epoch(kMidnight + 22 * kHour, 4 * kHour, locale);
    CCurrentTimeDlg current(kMidnight + 23 * kHour, kMidnight + 22 * kHour, kMidnight + 26 * kHour, locale,
                            ui);
    // The three time-zone dialogs cover three cases: a custom offset, a listed offset and a named
    // zone, so each layout is drawn.
    CTimeZoneDlg zone(5400, {}, clock);
    CTimeZoneDlg listed(3600, {}, clock);
    CTimeZoneDlg named(7200, "Europe/Berlin", clock);
    const std::pair<QDialog*, const char*> dialogs[] = {{&epoch, "epoch-dialog"},
                                                        {&current, "current-time-dialog"},
                                                        {&zone, "time-zone-dialog"},
                                                        {&listed, "time-zone-dialog-listed"},
                                                        {&named, "time-zone-dialog-named"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->show();
        // Waiting until the window is exposed ensures the dialog has been laid out and painted
        // before it is grabbed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QImage picture = Shot(*dialog, name);
        // The fixed layout fits every control: nothing is cut off at the dialog's edge.
        for (const QWidget* child : dialog->findChildren<QWidget*>()) {
            if (child->isVisible()) {
                // Each visible child's rectangle, mapped into the dialog's coordinates, must fit
                // inside the dialog.
                EXPECT_TRUE(dialog->rect().contains(QRect(child->mapTo(dialog, QPoint(0, 0)), child->size())))
                    << name << " " << child->objectName().toStdString();
            }
        }
        EXPECT_FALSE(picture.isNull());
    }
}

} // namespace
