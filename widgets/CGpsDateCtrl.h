#pragma once

#include <QCalendarWidget>

// The dialogs' calendar: the selected day as a GPS day number (days since 1980-01-06) and the month
// and year shown. When the page shown changes, the selection follows it to the same day of the month
// (the month's last day when it is shorter), so that choosing a month or a year picks a date in it.
class CGpsDateCtrl : public QCalendarWidget
{
    Q_OBJECT
    Q_PROPERTY(long day READ Day WRITE SetDay)
    Q_PROPERTY(long month READ Month WRITE SetMonth NOTIFY MonthChanged)
    Q_PROPERTY(long year READ Year WRITE SetYear NOTIFY YearChanged)

  public:
    // The years the date combos offer; the calendar selects no day outside them.
    static constexpr int kFirstYear = 1980;
    static constexpr int kLastYear = 2035;

    explicit CGpsDateCtrl(QWidget* parent = nullptr);

    long Day() const;
    // A day outside the selectable days selects the nearest one.
    void SetDay(long dayNumber);
    long Month() const { return monthShown(); }
    // Ignores a month outside 1..12.
    void SetMonth(long month);
    long Year() const { return yearShown(); }
    // A year outside kFirstYear..kLastYear shows the nearest selectable page.
    void SetYear(long year);

    // Only the days first..last (day numbers, inside the supported years) can be selected from now
    // on; false, and the limits unchanged, when first > last or the days lie outside those years.
    bool LimitDays(long first, long last);
    long FirstDay() const { return firstDay_; }
    long LastDay() const { return lastDay_; }

  Q_SIGNALS:
    void MonthChanged();
    void YearChanged();

  private:
    void OnPageChanged(int year, int month);

    long firstDay_;
    long lastDay_;
    int shownYear_;
    int shownMonth_;
    bool followingPage_ = false;
};
