/*
 * Lets the user pick a local date and time of day within the epoch. A calendar is limited to the
 * epoch's days, and a time field, a clock and a spin control share time_. OK joins the chosen day
 * and time and accepts only values from the epoch's first to its last instant; otherwise it
 * reports both bounds and stays open. EditCurrentTime feeds it the engine's times in local time
 * and hands an accepted value to the document.
 */
#include "widgets/CCurrentTimeDlg.h"

#include "base/Printf.h"
#include "res/StringTable.h"
#include "widgets/DateCombos.h"
#include "widgets/TimeOfDayControls.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CCurrentTimeDlg", "Current Time");
// Translated under the TimeOfDayControls context, not this dialog's.
constexpr const char* kTimeTitle = QT_TRANSLATE_NOOP("TimeOfDayControls", "Time");
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

} // namespace

CCurrentTimeDlg::CCurrentTimeDlg(double current, double first, double last, const LocaleTexts& locale, Ui& ui,
                                 QWidget* parent)
    : QDialog(parent), locale_(locale), ui_(ui), current_(current), first_(first), last_(last),
      time_(WholeSecondsOfDay(current))
{
    setWindowTitle(QCoreApplication::translate("CCurrentTimeDlg", kTitle));

    const DateBox date = MakeDateBox(this, locale);
    calendar_ = date.calendar;
    const TimeOfDayBox time = MakeTimeOfDayBox(this, kTimeTitle, "time");
    timeField_ = time.field;

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCurrentTimeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCurrentTimeDlg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(date.box, 0, 0);
    layout->addWidget(time.box, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The field is loaded before the calendar's days are limited and set, and the clock starts
    // from the same time_.
    LoadControls();
    calendar_->LimitDays(SplitTime(first).dayNumber, SplitTime(last).dayNumber);
    calendar_->SetDay(SplitTime(current).dayNumber);
    time.clock->SetTime(time_);
    ConnectTimeOfDay(
        this, *time.field, *time.spin, *time.clock, time_, [this] { LoadControls(); },
        [this] { SaveControls(); });
}

void CCurrentTimeDlg::SaveControls()
{
    // The field's value becomes the stored time of day; LoadControls writes it back the other way.
    time_ = GetFieldValue(*timeField_);
}

void CCurrentTimeDlg::LoadControls()
{
    SetFieldValue(*timeField_, time_);
}

std::pair<std::string, std::string> CCurrentTimeDlg::DateAndTime(double t) const
{
    const CalendarDate date = DayNumberToDate(SplitTime(t).dayNumber);
    // Split example: 45296 s gives 12 h, 34 min and 56 s.
    const auto seconds = static_cast<int>(WholeSecondsOfDay(t));
    return {locale_.LongDate(date.year, date.month, date.day),
            locale_.TimeOfDay(seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                              seconds % kSecondsPerMinute)};
}

void CCurrentTimeDlg::accept()
{
    // A field out of range keeps the dialog open without reading the time.
    if (!FieldsInRange(*this))
        return;
    SaveControls();
    // Day number times seconds per day plus the time of day; both epoch bounds are allowed.
    const double t = static_cast<double>(calendar_->Day()) * kSecondsPerDay + time_;
    if (t >= first_ && t <= last_) {
        current_ = t;
        QDialog::accept();
        return;
    }
    const auto [firstDate, firstTime] = DateAndTime(first_);
    const auto [lastDate, lastTime] = DateAndTime(last_);
    // QDialog::accept is not reached, so the dialog stays open after the message.
    ui_.StopMessage(Printf(LoadString(kIdsCurrentTimeOutside), firstDate.c_str(), firstTime.c_str(),
                           lastDate.c_str(), lastTime.c_str()));
    timeField_->setFocus();
}

bool EditCurrentTime(CZeltDoc& doc, QWidget* parent)
{
    const PredictionEngine& engine = doc.Engine();
    const TimeZoneRule& zone = engine.TimeZone();
    // The epoch's end is its start plus its duration. All three times are converted to local time,
    // so Current hands the document a local time.
    CCurrentTimeDlg dialog(zone.ToLocal(engine.CurrentTime()), zone.ToLocal(engine.StartTime()),
                           zone.ToLocal(engine.StartTime() + engine.Duration()), doc.Locale(), doc.GetUi(),
                           parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    doc.OnCurrentTimeConfirmed(dialog.Current());
    return true;
}
