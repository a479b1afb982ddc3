#include "platform/QtLocaleTexts.h"

#include <QDate>
#include <QLocale>
#include <QTime>

std::string QtLocaleTexts::ShortDate(int year, int month, int day) const
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat).toStdString();
}

std::string QtLocaleTexts::LongDate(int year, int month, int day) const
{
    return QLocale().toString(QDate(year, month, day), QLocale::LongFormat).toStdString();
}

std::string QtLocaleTexts::TimeOfDay(int hour, int minute, int second) const
{
    // The long format carries the seconds; drop its time-zone name, since the times shown are the
    // prediction's own local times, not the machine's.
    const QLocale locale = QLocale();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(QTime(hour, minute, second), format.trimmed()).toStdString();
}

std::string QtLocaleTexts::MonthName(int month) const
{
    return QLocale().monthName(month, QLocale::LongFormat).toStdString();
}
