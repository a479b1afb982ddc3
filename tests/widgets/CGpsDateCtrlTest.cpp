/*
 * Checks the GPS date calendar control and the month and year combos linked to it. Each test
 * builds a fresh control and sets a starting day number. It then drives the control through its
 * day, month and year properties, its day limits or its page-turning calls, and reads back the
 * shown day number, month and year. Signal spies count MonthChanged and YearChanged emissions. The
 * combo tests check that LinkDateCombos keeps both combos and the calendar on the same page,
 * whichever side moves.
 */
#include "widgets/CGpsDateCtrl.h"
#include "document/LocaleTexts.h"
#include "engine/GpsTime.h"
#include "widgets/DateCombos.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Lets the cases below be written as calendar dates; the cases treat day number 0 as the GPS epoch
// and clamp negative numbers to it.
long Day(int year, int month, int day)
{
    return DateToDayNumber(year, month, day);
}

struct Shown {
    long day;
    long month;
    long year;
};

Shown ShownBy(const CGpsDateCtrl& calendar)
{
    return {calendar.Day(), calendar.Month(), calendar.Year()};
}

// A single expected day number pins all three readings: the day number must match, and month and
// year must be the ones that number converts back to.
void ExpectShown(const CGpsDateCtrl& calendar, long day, const char* what)
{
    const CalendarDate date = DayNumberToDate(static_cast<int>(day));
    const Shown shown = ShownBy(calendar);
    EXPECT_EQ(shown.day, day) << what;
    EXPECT_EQ(shown.month, date.month) << what;
    EXPECT_EQ(shown.year, date.year) << what;
}

TEST(GpsDateCtrl, PropertiesRoundTripAndTheSelectionFollowsThePage)
{
    // Each case starts on startDay, writes value to the named property and expects expectedDay. A
    // month change keeps the day of month unless the target month is shorter (31 January 2024 to
    // February gives 29 February). Months outside 1..12 are ignored. Years outside 1980..2035 are
    // pulled to the nearest end.
    struct Case {
        const char* what;
        long startDay;
        const char* property;
        long value;
        long expectedDay;
    };
    const Case cases[] = {
        {"the GPS epoch", Day(2000, 1, 1), "day", 0, 0},
        {"a leap day", 0, "day", Day(2024, 2, 29), Day(2024, 2, 29)},
        {"the last supported day", 0, "day", Day(2035, 12, 31), Day(2035, 12, 31)},
        {"before the GPS epoch", Day(2000, 1, 1), "day", -3, 0},
        {"January of the same year", Day(2019, 12, 15), "month", 1, Day(2019, 1, 15)},
        {"the 31st into February of a leap year", Day(2024, 1, 31), "month", 2, Day(2024, 2, 29)},
        {"the 31st into April", Day(2023, 3, 31), "month", 4, Day(2023, 4, 30)},
        {"month 13 is ignored", Day(2023, 3, 31), "month", 13, Day(2023, 3, 31)},
        {"month 0 is ignored", Day(2023, 3, 31), "month", 0, Day(2023, 3, 31)},
        {"leap day into a common year", Day(2024, 2, 29), "year", 2023, Day(2023, 2, 28)},
        {"leap day into a leap year", Day(2024, 2, 29), "year", 2028, Day(2028, 2, 29)},
        {"a year before the first", Day(1990, 6, 10), "year", 1970, Day(1980, 6, 10)},
        {"a year after the last", Day(1990, 6, 10), "year", 2090, Day(2035, 6, 10)},
        {"January 1980 starts on the epoch", Day(1981, 1, 2), "year", 1980, 0},
    };
    for (const Case& test : cases) {
        CGpsDateCtrl calendar;
        calendar.SetDay(test.startDay);
        // setProperty returns true for any declared property, so this only proves the name exists;
        // the effect is read both through the getters and back through the day property.
        ASSERT_TRUE(calendar.setProperty(test.property, QVariant::fromValue(test.value))) << test.what;
        ExpectShown(calendar, test.expectedDay, test.what);
        EXPECT_EQ(calendar.property("day").value<long>(), test.expectedDay) << test.what;
    }
}

TEST(GpsDateCtrl, LimitedDaysAreTheOnlyOnesSelected)
{
    CGpsDateCtrl calendar;
    const long first = Day(2026, 12, 30);
    const long last = Day(2027, 1, 2);
    // The limits straddle a year end, 30 December 2026 to 2 January 2027; days set outside them
    // are pulled to the nearer limit.
    ASSERT_TRUE(calendar.LimitDays(first, last));

    calendar.SetDay(last + 5);
    EXPECT_EQ(calendar.Day(), last);
    calendar.SetDay(first - 1);
    EXPECT_EQ(calendar.Day(), first);
    // A page outside the limits snaps back to the nearest day.
    calendar.SetMonth(3);
    ExpectShown(calendar, first, "March 2026 lies before the limit");
    calendar.SetYear(2030);
    ExpectShown(calendar, last, "2030 lies after the limit");
    calendar.SetYear(2020);
    ExpectShown(calendar, first, "2020 lies before the limit");
    EXPECT_EQ(calendar.minimumDate(), QDate(2026, 12, 30));
    EXPECT_EQ(calendar.maximumDate(), QDate(2027, 1, 2));

    // A refused limit leaves the last one in force.
    EXPECT_FALSE(calendar.LimitDays(last, first));
    // A limit past the last supported year, 2035, is refused like a reversed one.
    EXPECT_FALSE(calendar.LimitDays(Day(2040, 1, 1), Day(2041, 1, 1)));
    EXPECT_EQ(calendar.FirstDay(), first);
    EXPECT_EQ(calendar.LastDay(), last);
    calendar.SetDay(last + 1);
    EXPECT_EQ(calendar.Day(), last);

    // One day is a valid limit.
    ASSERT_TRUE(calendar.LimitDays(first, first));
    calendar.SetDay(last);
    EXPECT_EQ(calendar.Day(), first);
}

TEST(GpsDateCtrl, MonthAndYearSignalsFireOncePerChange)
{
    // Counts the emissions from one property write. Moving to another month fires MonthChanged,
    // and moving to another year also fires YearChanged; crossing into January of the next year
    // fires both. Staying in the shown month fires neither.
    struct Case {
        const char* what;
        long startDay;
        const char* property;
        long value;
        int monthSignals;
        int yearSignals;
    };
    const Case cases[] = {
        {"the same day", Day(2019, 12, 15), "day", Day(2019, 12, 15), 0, 0},
        {"another day of the month", Day(2019, 12, 15), "day", Day(2019, 12, 1), 0, 0},
        {"a day in the next year", Day(2019, 12, 15), "day", Day(2020, 1, 3), 1, 1},
        {"a day in the next month", Day(2019, 11, 15), "day", Day(2019, 12, 3), 1, 0},
        {"the month shown", Day(2019, 12, 15), "month", 12, 0, 0},
        {"another month", Day(2019, 12, 15), "month", 2, 1, 0},
        {"another year", Day(2019, 12, 15), "year", 2021, 0, 1},
        {"the same day a leap year on", Day(2024, 2, 29), "year", 2025, 0, 1},
    };
    for (const Case& test : cases) {
        CGpsDateCtrl calendar;
        calendar.SetDay(test.startDay);
        QSignalSpy months(&calendar, &CGpsDateCtrl::MonthChanged);
        QSignalSpy years(&calendar, &CGpsDateCtrl::YearChanged);
        calendar.setProperty(test.property, QVariant::fromValue(test.value));
        EXPECT_EQ(months.count(), test.monthSignals) << test.what;
        EXPECT_EQ(years.count(), test.yearSignals) << test.what;
    }
}

TEST(GpsDateCtrl, ThePageTurnedByTheUserIsReported)
{
    CGpsDateCtrl calendar;
    calendar.SetDay(Day(2020, 1, 20));
    QSignalSpy months(&calendar, &CGpsDateCtrl::MonthChanged);
    QSignalSpy years(&calendar, &CGpsDateCtrl::YearChanged);

    // Turning back from January 2020 crosses a year, so both signals fire, and day 20 of the month
    // is kept.
    calendar.showPreviousMonth();

    EXPECT_EQ(months.count(), 1);
    EXPECT_EQ(years.count(), 1);
    ExpectShown(calendar, Day(2019, 12, 20), "one page back");
}

class DateCombosTest : public ::testing::Test
{
  protected:
    // Every test starts on 12 December 2026, so the linked combos must show December and 2026.
    DateCombosTest() { calendar.SetDay(Day(2026, 12, 12)); }

    EnglishLocaleTexts locale;
    CGpsDateCtrl calendar;
    QComboBox month;
    QComboBox year;
};

TEST_F(DateCombosTest, TheCombosHoldTheMonthNamesAndTheYearsAndShowTheCalendarsPage)
{
    LinkDateCombos(month, year, calendar, locale);

    ASSERT_EQ(month.count(), 12);
    EXPECT_EQ(month.itemText(0), QStringLiteral("January"));
    EXPECT_EQ(month.itemText(11), QStringLiteral("December"));
    ASSERT_EQ(year.count(), 56);
    EXPECT_EQ(year.itemText(0), QStringLiteral("1980"));
    EXPECT_EQ(year.itemText(55), QStringLiteral("2035"));
    EXPECT_EQ(month.currentText(), QStringLiteral("December"));
    EXPECT_EQ(year.currentText(), QStringLiteral("2026"));
}

TEST_F(DateCombosTest, CalendarAndCombosMoveTogetherBothWays)
{
    // The combos are emptied before they are filled.
    month.addItem(QStringLiteral("stale"));
    year.addItem(QStringLiteral("stale"));
    LinkDateCombos(month, year, calendar, locale);
    ASSERT_EQ(month.count(), 12);
    ASSERT_EQ(year.count(), 56);

    calendar.SetDay(Day(2027, 1, 5));
    EXPECT_EQ(month.currentIndex(), 0);
    EXPECT_EQ(year.currentText(), QStringLiteral("2027"));

    // The user picks a month and a year in the combos.
    QTest::keyClick(&month, Qt::Key_Down);
    EXPECT_EQ(calendar.Month(), 2);
    EXPECT_EQ(calendar.Day(), Day(2027, 2, 5));
    QTest::keyClick(&year, Qt::Key_Up);
    EXPECT_EQ(calendar.Year(), 2026);
    EXPECT_EQ(calendar.Day(), Day(2026, 2, 5));
    EXPECT_EQ(month.currentIndex(), 1);

    calendar.showNextMonth();
    EXPECT_EQ(month.currentText(), QStringLiteral("March"));
    EXPECT_EQ(year.currentText(), QStringLiteral("2026"));
}

} // namespace
