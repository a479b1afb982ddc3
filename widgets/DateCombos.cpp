/*
 * Builds month and year combo boxes for a CGpsDateCtrl and ties them to it in both directions. The
 * combos are filled, then set from the calendar. After that, user activations turn the calendar's
 * page, and the calendar's MonthChanged and YearChanged signals reselect the combos. MakeDateBox
 * creates all three widgets inside one group box and returns the box and the calendar for a dialog
 * to place and read.
 */
#include "widgets/DateCombos.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{

constexpr const char* kDateTitle = QT_TRANSLATE_NOOP("DateCombos", "Date");

} // namespace

void LinkDateCombos(QComboBox& month, QComboBox& year, CGpsDateCtrl& calendar, const LocaleTexts& locale)
{
    month.clear();
    for (int m = 1; m <= 12; ++m)
        month.addItem(QString::fromStdString(locale.MonthName(m)));
    year.clear();
    for (int y = CGpsDateCtrl::kFirstYear; y <= CGpsDateCtrl::kLastYear; ++y)
        year.addItem(QString::number(y));

    const auto showMonth = [&month, &calendar] {
        // The combo index counts from zero, so month 1 is index 0 and month 12 is index 11.
        month.setCurrentIndex(static_cast<int>(calendar.Month()) - 1);
    };
    const auto showYear = [&year, &calendar] {
        // The year's index is its offset from kFirstYear, which matches the order the combo was
        // filled in.
        year.setCurrentIndex(static_cast<int>(calendar.Year()) - CGpsDateCtrl::kFirstYear);
    };
    showMonth();
    showYear();
    // Only the user's choice turns the page: the combos' own moves come from the calendar.
    QObject::connect(&month, &QComboBox::activated, &calendar,
                     [&calendar](int index) { calendar.SetMonth(index + 1); });
    QObject::connect(&year, &QComboBox::activated, &calendar,
                     [&calendar](int index) { calendar.SetYear(index + CGpsDateCtrl::kFirstYear); });
    QObject::connect(&calendar, &CGpsDateCtrl::MonthChanged, &month, showMonth);
    QObject::connect(&calendar, &CGpsDateCtrl::YearChanged, &year, showYear);
}

DateBox MakeDateBox(QWidget* parent, const LocaleTexts& locale)
{
    auto* box = new QGroupBox(QCoreApplication::translate("DateCombos", kDateTitle), parent);
    auto* month = new QComboBox(box);
    month->setObjectName("monthCombo");
    auto* year = new QComboBox(box);
    year->setObjectName("yearCombo");
    auto* calendar = new CGpsDateCtrl(box);
    calendar->setObjectName("calendar");
    auto* combos = new QHBoxLayout;
    combos->addWidget(month, 1);
    combos->addWidget(year);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(combos);
    layout->addWidget(calendar);
    LinkDateCombos(*month, *year, *calendar, locale);
    return {box, calendar};
}
