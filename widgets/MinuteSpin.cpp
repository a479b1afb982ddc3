/*
 * Holds the minute-step arithmetic for a time of day and a pair of arrow buttons. The buttons
 * change no time themselves: they only emit Stepped with +1 or -1.
 */
#include "widgets/MinuteSpin.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr double kSecondsPerMinute = 60;
// The last tenth of a second of the day; a step past it wraps to midnight.
constexpr double kLastTimeOfDay = 86399.9;
constexpr double kLastMinuteOfDay = 86340; // 23:59:00

QToolButton* AddButton(QVBoxLayout* layout, QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // Auto-repeat makes a held button emit clicked again and again, one step for each.
    button->setAutoRepeat(true);
    // NoFocus keeps the keyboard focus in the field beside the buttons.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(button);
    return button;
}

} // namespace

double StepTimeOfDay(double time, int delta)
{
    // For example, 86370 (23:59:30) plus one minute is 86430, which is past the day, so the result
    // is 0. Likewise, 30 minus one minute is -30, so the result is 86340.
    const double stepped = time + delta * kSecondsPerMinute;
    if (stepped > kLastTimeOfDay)
        return 0;
    if (stepped < 0)
        return kLastMinuteOfDay;
    return stepped;
}

MinuteSpin::MinuteSpin(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QToolButton* up = AddButton(layout, this, Qt::UpArrow, "up");
    const QToolButton* down = AddButton(layout, this, Qt::DownArrow, "down");
    connect(up, &QToolButton::clicked, this, [this] { Q_EMIT Stepped(1); });
    connect(down, &QToolButton::clicked, this, [this] { Q_EMIT Stepped(-1); });
}
