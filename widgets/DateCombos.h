#pragma once

#include "document/LocaleTexts.h"
#include "widgets/CGpsDateCtrl.h"

#include <QComboBox>
#include <QGroupBox>

// Fills the month combo with the locale's twelve month names and the year combo with the calendar's
// years, selects the month and year the calendar shows, and from then on keeps the three in step:
// choosing an entry turns the calendar's page, and a page turned in the calendar moves the combos.
void LinkDateCombos(QComboBox& month, QComboBox& year, CGpsDateCtrl& calendar, const LocaleTexts& locale);

// A "Date" group box of a time dialog: the month and year combos above the calendar, linked.
struct DateBox {
    QGroupBox* box;
    CGpsDateCtrl* calendar;
};
DateBox MakeDateBox(QWidget* parent, const LocaleTexts& locale);
