/*
 * Converts between QCalendarWidget dates and GPS day numbers through DayNumberToDate and
 * DateToDayNumber. firstDay_..lastDay_ holds the selectable range, kept inside
 * kFirstYear..kLastYear. OnPageChanged moves the selection onto each newly shown page and turns
 * page changes into MonthChanged and YearChanged signals. followingPage_ stops the nested page
 * change that selecting a day can set off.
 */
#include "widgets/CGpsDateCtrl.h"

#include "base/CalendarDays.h"
#include "engine/GpsTime.h"

#include <algorithm>

namespace
{

QDate DayNumberToQDate(long dayNumber)
{
    const CalendarDate date = DayNumberToDate(static_cast<int>(dayNumber));
    return {date.year, date.month, date.day};
}

long SupportedFirstDay()
{
    // The supported range starts on January 6 of kFirstYear, not January 1.
    return DateToDayNumber(CGpsDateCtrl::kFirstYear, 1, 6);
}

long SupportedLastDay()
{
    return DateToDayNumber(CGpsDateCtrl::kLastYear, 12, 31);
}

} // namespace

CGpsDateCtrl::CGpsDateCtrl(QWidget* parent)
    : QCalendarWidget(parent), firstDay_(SupportedFirstDay()), lastDay_(SupportedLastDay())
{
    // GPS weeks start on Sunday; the ISO week numbers would only confuse.
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setDateRange(DayNumberToQDate(firstDay_), DayNumberToQDate(lastDay_));
    setSelectedDate(DayNumberToQDate(firstDay_));
    // The page at construction is remembered, so OnPageChanged can tell whether the month, the
    // year or both changed.
    shownYear_ = yearShown();
    shownMonth_ = monthShown();
    connect(this, &QCalendarWidget::currentPageChanged, this, &CGpsDateCtrl::OnPageChanged);
}

long CGpsDateCtrl::Day() const
{
    const QDate date = selectedDate();
    return DateToDayNumber(date.year(), date.month(), date.day());
}

void CGpsDateCtrl::SetDay(long dayNumber)
{
    // A day before firstDay_ selects firstDay_, and a day after lastDay_ selects lastDay_.
    setSelectedDate(DayNumberToQDate(std::clamp(dayNumber, firstDay_, lastDay_)));
}

void CGpsDateCtrl::SetMonth(long month)
{
    if (month < 1 || month > 12)
        return;
    setCurrentPage(yearShown(), static_cast<int>(month));
}

void CGpsDateCtrl::SetYear(long year)
{
    // Only the year is clamped; the month shown stays as it is.
    setCurrentPage(static_cast<int>(std::clamp<long>(year, kFirstYear, kLastYear)), monthShown());
}

bool CGpsDateCtrl::LimitDays(long first, long last)
{
    // The limits are first cut to the supported range. If both lie outside it on the same side,
    // first ends up past last and the call fails.
    first = std::max(first, SupportedFirstDay());
    last = std::min(last, SupportedLastDay());
    if (first > last)
        return false;
    firstDay_ = first;
    lastDay_ = last;
    setDateRange(DayNumberToQDate(first), DayNumberToQDate(last));
    return true;
}

void CGpsDateCtrl::OnPageChanged(int year, int month)
{
    // SetDay can move the page and re-enter this slot. The nested call returns at once, and the
    // outer call reports the final page.
    if (followingPage_)
        return;
    followingPage_ = true;
    const QDate selected = selectedDate();
    if (selected.year() != year || selected.month() != month) {
        // The same day of the month on the new page; when the limits cut the month, selecting the
        // nearest day may move the page once more.
        const int day = std::min(selected.day(), DaysInMonth(year, month));
        SetDay(DateToDayNumber(year, month, day));
    }
    followingPage_ = false;

    // The comparison is against the stored page, not the slot's arguments, so a page moved again
    // by SetDay still yields at most one signal of each kind.
    const bool monthChanged = monthShown() != shownMonth_;
    const bool yearChanged = yearShown() != shownYear_;
    shownYear_ = yearShown();
    shownMonth_ = monthShown();
    if (monthChanged)
        Q_EMIT MonthChanged();
    if (yearChanged)
        Q_EMIT YearChanged();
}
