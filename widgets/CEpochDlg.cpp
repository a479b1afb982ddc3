/*
 * Edits the prediction epoch as a calendar day plus From and To times of day, all in local
 * wall-clock time. The constructor splits the start into a day and seconds since midnight. It ties
 * each time field to its spin and clock through load and save callbacks over from_ and to_. accept
 * rebuilds a start and a duration from those seconds, and EditEpoch converts between the engine's
 * times and local ones around the dialog.
 */
#include "widgets/CEpochDlg.h"

#include "widgets/DateCombos.h"
#include "widgets/TimeOfDayControls.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CEpochDlg", "Prediction Epoch");
constexpr const char* kFromTitle = QT_TRANSLATE_NOOP("TimeOfDayControls", "From");
constexpr const char* kToTitle = QT_TRANSLATE_NOOP("TimeOfDayControls", "To");
// A duration this short counts as a whole day: equal From and To times mean 24 hours.
constexpr double kShortestDuration = 0.1;

} // namespace

CEpochDlg::CEpochDlg(double start, double duration, const LocaleTexts& locale, QWidget* parent)
    : QDialog(parent), start_(start), duration_(duration), from_(WholeSecondsOfDay(start)),
      to_(WholeSecondsOfDay(start + duration))
{
    setWindowTitle(QCoreApplication::translate("CEpochDlg", kTitle));
    const DateBox date = MakeDateBox(this, locale);
    calendar_ = date.calendar;
    const TimeOfDayBox from = MakeTimeOfDayBox(this, kFromTitle, "from");
    const TimeOfDayBox to = MakeTimeOfDayBox(this, kToTitle, "to");
    fromField_ = from.field;
    toField_ = to.field;

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEpochDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEpochDlg::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(date.box, 0, 0, 2, 1);
    layout->addWidget(from.box, 0, 1);
    layout->addWidget(to.box, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadControls();
    calendar_->SetDay(SplitTime(start).dayNumber);
    from.clock->SetTime(from_);
    to.clock->SetTime(to_);
    const auto load = [this] { LoadControls(); };
    const auto save = [this] { SaveControls(); };
    ConnectTimeOfDay(this, *from.field, *from.spin, *from.clock, from_, load, save);
    ConnectTimeOfDay(this, *to.field, *to.spin, *to.clock, to_, load, save);
}

void CEpochDlg::SaveControls()
{
    from_ = GetFieldValue(*fromField_);
    to_ = GetFieldValue(*toField_);
}

void CEpochDlg::LoadControls()
{
    SetFieldValue(*fromField_, from_);
    SetFieldValue(*toField_, to_);
}

void CEpochDlg::accept()
{
    if (!FieldsInRange(*this))
        return;
    SaveControls();
    double duration = to_ - from_;
    // With whole seconds, any difference below 0.1 means an equal or earlier To. From 22:00 and To
    // 02:00 give −20 hours, plus a day makes 4 hours; equal times give 24 hours.
    if (duration < kShortestDuration)
        duration += kSecondsPerDay;
    duration_ = duration;
    // The start's date comes only from the calendar's day; To may fall on the following day.
    start_ = static_cast<double>(calendar_->Day()) * kSecondsPerDay + from_;
    QDialog::accept();
}

bool EditEpoch(CZeltDoc& doc, QWidget* parent)
{
    const PredictionEngine& engine = doc.Engine();
    // The dialog edits wall-clock readings; across a change of offset the elapsed time differs.
    const TimeZoneRule& zone = engine.TimeZone();
    CEpochDlg dialog(zone.ToLocal(engine.StartTime()), zone.LocalSpan(engine.StartTime(), engine.Duration()),
                     doc.Locale(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The document gets the local start, with the span turned back into elapsed time across any
    // change of offset.
    doc.OnEpochConfirmed(dialog.Start(), zone.ElapsedSpan(dialog.Start(), dialog.Duration()));
    return true;
}
