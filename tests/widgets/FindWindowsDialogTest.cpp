/*
 * Drives FindWindowsDialog on a document opened from a SEM almanac or from merged navigation
 * records. Each test starts a search with the "find" button and waits on Scanning() with
 * QTest::qWaitFor, which processes events while the scan advances. It then checks the list,
 * progress bar, status label and buttons against FindObservationWindows and the criteria. Widgets
 * are looked up by object name through Child. The modal path through FindWindows is driven by a
 * zero-delay timer that acts on the active modal widget. Stored criteria go through the fixture's
 * profile, and view notifications show up in view.hints.
 */
#include "widgets/FindWindowsDialog.h"
#include "../document/DocumentFixture.h"
#include "../document/MergedNavigation.h"
#include "almanac/SilentImportProgress.h"
#include "document/Settings.h"
#include "planning/WindowCriteriaProfile.h"
#include "planning/WindowFinder.h"
#include "widgets/CFieldWnd.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The dialog's child of that class and object name.
template <class Widget> Widget* Child(const QDialog& dialog, const char* name)
{
    auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

const std::string kSem2023 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";
// An upper bound for each wait in milliseconds; qWaitFor returns as soon as its condition holds.
constexpr int kScanWaitMs = 120000;

// A document on a real almanac with its epoch from 2023-10-29 00:00 UTC.
class FindWindowsDlgTest : public DocumentTest
{
  protected:
    // Confirms the epoch at the start of the almanac's day while keeping the engine's duration. It
    // then clears view.hints, so each test sees only the hints caused by its own actions.
    CZeltDoc& Document()
    {
        CZeltDoc& doc = MakeDocument();
        SilentImportProgress progress;
        std::string error;
        EXPECT_TRUE(doc.OnOpenDocument(kSem2023, ImportType::Sem, progress, error)) << error;
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 10, 29, 0, 0, 0), doc.Engine().Duration());
        view.hints.clear();
        return doc;
    }

    // Two days, at least 7 satellites, a DOP of at most 2.5 and windows of at least 30 minutes;
    // the other fields keep their defaults.
    static WindowCriteria TwoDays()
    {
        WindowCriteria c;
        c.days = 2;
        c.minSats = 7;
        c.maxDop = 2.5;
        c.minMinutes = 30;
        return c;
    }

    // Scanning() must already be true right after the click, while the end of the scan is only
    // seen after events have been processed.
    static void ScanToEnd(FindWindowsDialog& dialog)
    {
        Child<QPushButton>(dialog, "find")->click();
        ASSERT_TRUE(dialog.Scanning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Scanning(); }, kScanWaitMs));
    }
};

TEST_F(FindWindowsDlgTest, ListsTheFindersWindowsInLocalTime)
{
    CZeltDoc& doc = Document();
    doc.OnTimeZoneConfirmed(2 * 3600);
    FindWindowsDialog dialog(doc, TwoDays());
    ScanToEnd(dialog);

    // The finder runs with the same criteria from the same start, so the dialog's windows must
    // match it exactly in both count and times.
    const std::vector<ObservationWindow> expected =
        FindObservationWindows(doc, TwoDays(), doc.Engine().StartTime());
    ASSERT_GE(expected.size(), 2U);
    ASSERT_EQ(dialog.Windows().size(), expected.size());
    ASSERT_EQ(Child<QTreeWidget>(dialog, "list")->topLevelItemCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dialog.Windows()[i].start, expected[i].start);
        EXPECT_EQ(dialog.Windows()[i].end, expected[i].end);
    }
    // The first row's start, two hours ahead of UTC.
    const SplitGpsTime local = SplitTime(expected[0].start + 2 * 3600);
    const CalendarDate date = DayNumberToDate(local.dayNumber);
    const auto minutes = static_cast<int>(local.timeOfDay) / 60;
    const QString start = QString::asprintf("%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day,
                                            minutes / 60, minutes % 60);
    EXPECT_EQ(Child<QTreeWidget>(dialog, "list")->topLevelItem(0)->text(0), start);
    // The satellites usable throughout show whole on hovering, however narrow their column.
    for (int row = 0; row < Child<QTreeWidget>(dialog, "list")->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = Child<QTreeWidget>(dialog, "list")->topLevelItem(row);
        // Column 6 carries its full text as a tooltip, and its width must exceed the text's
        // advance, so the text is never cut off.
        EXPECT_EQ(item->toolTip(6), item->text(6)) << row;
        EXPECT_GT(Child<QTreeWidget>(dialog, "list")->columnWidth(6),
                  Child<QTreeWidget>(dialog, "list")->fontMetrics().horizontalAdvance(item->text(6)))
            << row;
    }
    EXPECT_EQ(Child<QTreeWidget>(dialog, "list")->headerItem()->text(4), QStringLiteral("Max GDOP"));
    // A finished scan leaves the progress bar at its maximum, with Find enabled again and Cancel
    // disabled.
    EXPECT_EQ(Child<QProgressBar>(dialog, "progress")->value(),
              Child<QProgressBar>(dialog, "progress")->maximum());
    EXPECT_TRUE(Child<QPushButton>(dialog, "find")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "cancel")->isEnabled());
}

TEST_F(FindWindowsDlgTest, NoWindowSaysSo)
{
    CZeltDoc& doc = Document();
    WindowCriteria impossible = TwoDays();
    // Requires 32 satellites at once, which the test expects no moment of the two days to meet.
    impossible.minSats = 32;
    FindWindowsDialog dialog(doc, impossible);
    ScanToEnd(dialog);
    EXPECT_TRUE(dialog.Windows().empty());
    EXPECT_EQ(Child<QTreeWidget>(dialog, "list")->topLevelItemCount(), 0);
    EXPECT_TRUE(Child<QLabel>(dialog, "status")->text().startsWith(QStringLiteral("No window")));
}

TEST_F(FindWindowsDlgTest, CancelStopsTheScanBetweenSlices)
{
    CZeltDoc& doc = Document();
    WindowCriteria longScan = TwoDays();
    // The longest span and the shortest step make the scan last long enough to be cancelled
    // partway through.
    longScan.days = Settings::kSearchDays.max;
    longScan.stepSeconds = Settings::kSearchStepSeconds.min;
    FindWindowsDialog dialog(doc, longScan);
    Child<QPushButton>(dialog, "find")->click();
    // Let a few slices run, then cancel from the event loop as a click would.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Child<QProgressBar>(dialog, "progress")->value() > 0; }, kScanWaitMs));
    // Queued with zero delay, the click runs inside the next qWaitFor's event processing, between
    // slices, as a user's click would.
    QTimer::singleShot(0, Child<QPushButton>(dialog, "cancel"), &QPushButton::click);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Scanning(); }, kScanWaitMs));

    const int reached = Child<QProgressBar>(dialog, "progress")->value();
    EXPECT_LT(reached, Child<QProgressBar>(dialog, "progress")->maximum());
    EXPECT_TRUE(Child<QLabel>(dialog, "status")->text().startsWith(QStringLiteral("Cancelled")));
    EXPECT_TRUE(Child<QPushButton>(dialog, "find")->isEnabled());
    // After a further 50 ms of events the progress value must not have moved; any slice still
    // running after Cancel would change it.
    QTest::qWait(50);
    EXPECT_EQ(Child<QProgressBar>(dialog, "progress")->value(), reached) << "a slice ran after Cancel";
    // Every window listed lies in the part scanned.
    const GpsTime end = doc.Engine().StartTime() + longScan.days * kSecondsPerDay;
    for (const ObservationWindow& w : dialog.Windows())
        EXPECT_LT(w.end, end);
}

// A new search starts with an empty status line: the last outcome would read as this one's.
TEST_F(FindWindowsDlgTest, TheStatusClearsWhenANewSearchStarts)
{
    CZeltDoc& doc = Document();
    FindWindowsDialog dialog(doc, TwoDays());
    ScanToEnd(dialog);
    // The first scan ends with a status ending in "found.". The second click must blank it at
    // once, and the finished second scan writes it again.
    ASSERT_TRUE(Child<QLabel>(dialog, "status")->text().endsWith(QStringLiteral("found.")));
    Child<QPushButton>(dialog, "find")->click();
    ASSERT_TRUE(dialog.Scanning());
    EXPECT_TRUE(Child<QLabel>(dialog, "status")->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Scanning(); }, kScanWaitMs));
    EXPECT_TRUE(Child<QLabel>(dialog, "status")->text().endsWith(QStringLiteral("found.")));
}

// With a step of 30 s the windows end on half minutes too: those rows show the seconds of their
// ends and of their duration, the others stay in whole minutes.
TEST_F(FindWindowsDlgTest, WindowsEndingBetweenMinutesShowTheirSeconds)
{
    CZeltDoc& doc = Document();
    doc.OnTimeZoneConfirmed(3600);
    WindowCriteria halfMinutes = TwoDays();
    halfMinutes.minMinutes = 5;
    halfMinutes.stepSeconds = 30;
    FindWindowsDialog dialog(doc, halfMinutes);
    ScanToEnd(dialog);
    // Matches a start shown to the minute only, for example "2023-10-29 08:30", with no seconds.
    const QRegularExpression minutes(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));
    int withSeconds = 0;
    for (int row = 0; row < Child<QTreeWidget>(dialog, "list")->topLevelItemCount(); ++row) {
        SCOPED_TRACE(row);
        const ObservationWindow& w = dialog.Windows()[static_cast<std::size_t>(row)];
        const QTreeWidgetItem* item = Child<QTreeWidget>(dialog, "list")->topLevelItem(row);
        // Rounds to the nearest second, then takes the seconds within the minute; a row whose
        // start and end both give 0 is shown in whole minutes.
        const auto second = [](GpsTime t) { return static_cast<long>(std::lround(t)) % 60; };
        if (second(w.start) == 0 && second(w.end) == 0) {
            EXPECT_TRUE(minutes.match(item->text(0)).hasMatch()) << item->text(0).toStdString();
            EXPECT_TRUE(item->text(2).endsWith(QStringLiteral("min"))) << item->text(2).toStdString();
            continue;
        }
        ++withSeconds;
        // The local time an hour ahead, to the second.
        const SplitGpsTime local = SplitTime(std::round(w.end + 3600));
        const auto s = static_cast<int>(local.timeOfDay);
        EXPECT_TRUE(
            item->text(1).endsWith(QString::asprintf(" %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60)))
            << item->text(1).toStdString();
        EXPECT_EQ(item->text(0).size(), QStringLiteral("2023-10-29 00:00:00").size());
        const long duration = std::lround(w.DurationS());
        // A window of 5430 s shows as "1 h 30 min 30 s": 5430 / 3600 = 1, 5430 / 60 % 60 = 30 and
        // 5430 % 60 = 30.
        EXPECT_EQ(item->text(2), QString::asprintf("%ld h %02ld min %02ld s", duration / 3600,
                                                   duration / 60 % 60, duration % 60));
    }
    // Guards against a scan that found only whole-minute windows, which would leave the seconds
    // branch untested.
    EXPECT_GT(withSeconds, 0);
}

// A window longer than any pass has no satellite usable throughout, and says so.
TEST_F(FindWindowsDlgTest, ASetOfSatellitesChangingThroughoutSaysNone)
{
    CZeltDoc& doc = Document();
    WindowCriteria allDay = TwoDays();
    allDay.days = 1;
    allDay.minSats = 4;
    allDay.maxDop = Settings::kSearchMaxDop.max;
    // A window of at least 12 hours, with the loosest DOP the settings allow, so that windows are
    // found but no satellite stays usable for the whole of the first one.
    allDay.minMinutes = 12 * 60;
    FindWindowsDialog dialog(doc, allDay);
    ScanToEnd(dialog);
    EXPECT_EQ(Child<QTreeWidget>(dialog, "list")->headerItem()->text(6),
              QStringLiteral("SVs usable throughout"));
    ASSERT_FALSE(dialog.Windows().empty());
    ASSERT_EQ(dialog.Windows()[0].usableThroughout.Count(), 0);
    EXPECT_EQ(Child<QTreeWidget>(dialog, "list")->topLevelItem(0)->text(6),
              QStringLiteral("none throughout"));
}

TEST_F(FindWindowsDlgTest, DoubleClickingAWindowMakesItTheEpoch)
{
    CZeltDoc& doc = Document();
    // The offset of -5 h only changes what the list shows; the engine times compared below are the
    // window's own, unshifted.
    doc.OnTimeZoneConfirmed(-5 * 3600);
    FindWindowsDialog dialog(doc, TwoDays());
    ScanToEnd(dialog);
    ASSERT_GE(dialog.Windows().size(), 2U);
    const ObservationWindow second = dialog.Windows()[1];
    view.hints.clear();

    // The list's own double-click signal, as a double click on the row sends it.
    QTreeWidgetItem* item = Child<QTreeWidget>(dialog, "list")->topLevelItem(1);
    // Emitting the tree's signal directly avoids locating the row on screen. The dialog must then
    // set the start, the duration and the current time from the window, and send exactly one
    // kHintPredictionChanged.
    Q_EMIT Child<QTreeWidget>(dialog, "list")->itemDoubleClicked(item, 0);

    EXPECT_DOUBLE_EQ(doc.Engine().StartTime(), second.start);
    EXPECT_DOUBLE_EQ(doc.Engine().Duration(), second.DurationS());
    EXPECT_EQ(doc.Engine().CurrentTime(), second.start);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(FindWindowsDlgTest, TheCriteriaOfTheLastFindAreKept)
{
    CZeltDoc& doc = Document();
    // A damaged stored value reads as its default; the others are taken.
    WriteWindowCriteria(profile, TwoDays(), kDopGdop);
    Settings::kSearchStepSeconds.Write(profile, 5);

    // Queued before FindWindows, this runs once the modal dialog's loop is processing events. An
    // ASSERT failing here ends only the lambda, and the reject in the code path after it closes
    // the dialog.
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<FindWindowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        WindowCriteria shown = TwoDays();
        shown.stepSeconds = Settings::kSearchStepSeconds.defaultValue;
        EXPECT_EQ(dialog->Criteria(), shown);
        SetFieldValue(*Child<CFieldWnd>(*dialog, "minSats"), 5);
        SetFieldValue(*Child<CFieldWnd>(*dialog, "days"), 1);
        ScanToEnd(*dialog);
        // Clears the hints from the scan itself, so the single hint expected below comes from
        // closing after a find.
        view.hints.clear();
        dialog->reject();
    });
    FindWindows(doc, nullptr);

    WindowCriteria kept = TwoDays();
    kept.stepSeconds = Settings::kSearchStepSeconds.defaultValue;
    kept.minSats = 5;
    kept.days = 1;
    // The criteria of the last search are stored on closing, including the changed minimum of
    // satellites and number of days.
    EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop), kept);
    // The Days view colours against the kept criteria: the views hear of them.
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(FindWindowsDlgTest, ClosingWithoutAFindKeepsTheStoredCriteria)
{
    CZeltDoc& doc = Document();
    WriteWindowCriteria(profile, TwoDays(), kDopGdop);
    // Days is changed to 9, but no search is run before rejecting, so both the stored criteria and
    // the hints stay as they were.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FindWindowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        SetFieldValue(*Child<CFieldWnd>(*dialog, "days"), 9);
        dialog->reject();
    });
    FindWindows(doc, nullptr);
    EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop), TwoDays());
    EXPECT_TRUE(view.hints.empty());
}

} // namespace

namespace
{

// With other systems shown, each shown system gets a minimum of its own; a system not shown keeps
// the minimum stored for it, and the list names satellites by their ids.
// On a one-day navigation file: a search that runs past the records says so before it starts, and
// each window that relies on a satellite carried past its records is marked.
TEST_F(FindWindowsDlgTest, WindowsBeyondTheOrbitDataAreMarkedAndWarnedOfBeforehand)
{
    CZeltDoc& doc = MakeDocument();
    ImportMergedNavigation(doc);
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), 3600);
    // Shows the first and third systems, which the warning names as G,E.
    doc.OnSystemsConfirmed({true, false, true, false, false, false});
    WindowCriteria criteria = TwoDays();
    criteria.days = 1;
    criteria.minSats = 16;
    criteria.maxDop = 2;
    const FindWindowsDialog oneDay(doc, criteria);
    // A one-day search stays inside the records, so the dataEnd label is hidden before any scan.
    EXPECT_TRUE(Child<QLabel>(oneDay, "dataEnd")->isHidden());

    criteria.days = 3;
    FindWindowsDialog dialog(doc, criteria);
    const QLabel* dataEnd = Child<QLabel>(dialog, "dataEnd");
    EXPECT_FALSE(dataEnd->isHidden());
    EXPECT_TRUE(dataEnd->text().startsWith(QStringLiteral("The broadcast orbits of G,E end on ")))
        << dataEnd->text().toStdString();

    ScanToEnd(dialog);
    const QTreeWidget* list = Child<QTreeWidget>(dialog, "list");
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(dialog.Windows().size()));
    int within = 0;
    int beyond = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const ObservationWindow& w = dialog.Windows()[static_cast<std::size_t>(row)];
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // Column 0 carries an icon and a tooltip exactly when the window is flagged beyondData.
        EXPECT_EQ(!item->icon(0).isNull(), w.beyondData) << row;
        EXPECT_EQ(item->toolTip(0).startsWith(QStringLiteral("Beyond the orbit data")), w.beyondData) << row;
        // Tens of satellites usable throughout still show whole.
        EXPECT_GT(list->columnWidth(6), list->fontMetrics().horizontalAdvance(item->text(6))) << row;
        // The records end near 2023-01-02 00:00 UTC and hold two hours more.
        if (w.end < DateTimeToGpsTime(2023, 1, 1, 22, 0, 0)) {
            EXPECT_FALSE(w.beyondData) << row;
            ++within;
        }
        if (w.start > DateTimeToGpsTime(2023, 1, 2, 4, 0, 0)) {
            EXPECT_TRUE(w.beyondData) << row;
            ++beyond;
        }
    }
    EXPECT_GT(within, 0);
    EXPECT_GT(beyond, 0);
    // Counts windows by using the member pointer as the predicate; the status line must end with
    // that count.
    const auto marked = std::ranges::count_if(dialog.Windows(), &ObservationWindow::beyondData);
    EXPECT_TRUE(
        Child<QLabel>(dialog, "status")
            ->text()
            .endsWith(QStringLiteral(" %1 of them lie beyond the orbit data and are marked.").arg(marked)))
        << Child<QLabel>(dialog, "status")->text().toStdString();
}

TEST_F(FindWindowsDlgTest, AsksAMinimumPerShownSystem)
{
    CZeltDoc& gpsOnly = Document();
    const FindWindowsDialog plain(gpsOnly, TwoDays());
    // A document showing GPS alone gets no per-system minimum fields.
    EXPECT_EQ(plain.SystemField(GnssSystem::Gps), nullptr);

    CZeltDoc& doc = MakeDocument();
    ImportMergedNavigation(doc);
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), 3600);
    doc.OnSystemsConfirmed({true, false, true, true, false, false});
    WindowCriteria stored = TwoDays();
    stored.days = 1;
    stored.minSats = 12;
    // Indexed by system: GPS, GLONASS, Galileo, BeiDou and two more. GLONASS keeps its stored 5
    // even though it is not shown.
    stored.minPerSystem = {0, 5, 4, 0, 0, 0};
    FindWindowsDialog dialog(doc, stored);
    EXPECT_EQ(dialog.SystemField(GnssSystem::Glonass), nullptr);
    ASSERT_NE(dialog.SystemField(GnssSystem::Galileo), nullptr);
    ASSERT_NE(dialog.SystemField(GnssSystem::BeiDou), nullptr);
    EXPECT_EQ(GetFieldValue(*dialog.SystemField(GnssSystem::Galileo)), 4);
    SetFieldValue(*dialog.SystemField(GnssSystem::BeiDou), 6);
    // Criteria() keeps the minimum of the hidden GLONASS and takes the edited BeiDou value of 6.
    EXPECT_EQ(dialog.Criteria().minPerSystem, (SystemMinima{0, 5, 4, 6, 0, 0}));

    ScanToEnd(dialog);
    // The search itself uses only the minima of shown systems, so GLONASS counts as 0 there.
    EXPECT_EQ(dialog.LastSearched().minPerSystem, (SystemMinima{0, 0, 4, 6, 0, 0}));
    ASSERT_GT(Child<QTreeWidget>(dialog, "list")->topLevelItemCount(), 0);
    const QString satellites = Child<QTreeWidget>(dialog, "list")->topLevelItem(0)->text(6);
    // Satellites are listed by system letter and two-digit number, separated by single blanks,
    // such as "G05 E11 C23".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[GEC]\\d\\d( [GEC]\\d\\d)*$")).match(satellites).hasMatch())
        << satellites.toStdString();
}

} // namespace
