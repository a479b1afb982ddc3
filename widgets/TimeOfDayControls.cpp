/*
 * Builds the time-of-day controls the time dialogs share and wires them. A fixed-size time field,
 * a minute spin and a fixed-size clock go into one group box. Signal connections then keep a
 * dialog's time, its controls and the clock in step.
 */
#include "widgets/TimeOfDayControls.h"

#include "fields/CFieldTime.h"

#include <QCoreApplication>
#include <QGridLayout>

#include <cmath>
#include <string>

namespace
{

// The field's text box and grid insets, each on both sides, plus room for the caret's last cell.
constexpr int kFieldPaddingPx = 12;
constexpr int kFieldVerticalPaddingPx = 8;
constexpr int kClockLines = 6;

} // namespace

CFieldWnd* MakeTimeField(QWidget* parent, const char* name)
{
    auto* window = new CFieldWnd(parent);
    window->setObjectName(QString::fromLatin1(name));
    auto field = std::make_unique<CFieldTime>();
    const QFontMetrics metrics = window->fontMetrics();
    // Width is the advance of the field's template text plus padding, and height is one font line
    // plus padding; both are fixed so the layout cannot stretch the field.
    window->setFixedSize(metrics.horizontalAdvance(QString::fromStdString(field->Template())) +
                             kFieldPaddingPx,
                         metrics.height() + kFieldVerticalPaddingPx);
    window->SetField(std::move(field));
    return window;
}

CClockWnd* MakeClock(QWidget* parent, const char* name)
{
    auto* clock = new CClockWnd(parent);
    clock->setObjectName(QString::fromLatin1(name));
    // Six font lines on each side: a font 16 pixels high gives a 96-pixel square.
    const int side = clock->fontMetrics().height() * kClockLines;
    clock->setFixedSize(side, side);
    return clock;
}

TimeOfDayBox MakeTimeOfDayBox(QWidget* parent, const char* title, const char* name)
{
    const std::string prefix = name;
    // The title is translated under the TimeOfDayControls context, so callers must mark it with
    // that context.
    auto* box = new QGroupBox(QCoreApplication::translate("TimeOfDayControls", title), parent);
    CFieldWnd* field = MakeTimeField(box, (prefix + "Field").c_str());
    auto* spin = new MinuteSpin(box);
    spin->setObjectName(QString::fromStdString(prefix + "Spin"));
    CClockWnd* clock = MakeClock(box, (prefix + "Clock").c_str());
    auto* layout = new QGridLayout(box);
    layout->addWidget(field, 0, 0);
    layout->addWidget(spin, 0, 1);
    layout->addWidget(clock, 1, 0, 1, 2, Qt::AlignHCenter);
    // The empty third row takes the spare height, keeping field and clock at the top.
    layout->setRowStretch(2, 1);
    return {box, field, spin, clock};
}

double WholeSecondsOfDay(GpsTime t)
{
    // Truncates rather than rounds, so 86399.6 gives 86399 and never reaches the next day's 86400.
    return std::trunc(SplitTime(t).timeOfDay);
}

void ConnectTimeOfDay(QObject* dialog, const CFieldWnd& field, const MinuteSpin& spin, CClockWnd& clock,
                      double& time, const std::function<void()>& load, const std::function<void()>& save)
{
    // The lambdas hold `clock` and `time` by reference, so both must live as long as `dialog`,
    // whose destruction ends the connections; `load` and `save` are copied into the lambdas.
    QObject::connect(&spin, &MinuteSpin::Stepped, dialog, [&clock, &time, load](int delta) {
        time = StepTimeOfDay(time, delta);
        load();
        clock.SetTime(time);
    });
    QObject::connect(&field, &CFieldWnd::Notified, dialog, [&clock, &time, save](int code) {
        if (code != kFieldChanged)
            return;
        save();
        clock.SetTime(time);
    });
}
