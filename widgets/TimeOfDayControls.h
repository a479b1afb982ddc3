#pragma once

#include "engine/GpsTime.h"
#include "widgets/CClockWnd.h"
#include "widgets/CFieldWnd.h"
#include "widgets/MinuteSpin.h"

#include <QGroupBox>

#include <functional>

// The pieces the time dialogs share around a time of day.

// A field window editing a time of day (CFieldTime), sized to its text in the parent's font.
CFieldWnd* MakeTimeField(QWidget* parent, const char* name);
// A clock sized to a few lines of the parent's font.
CClockWnd* MakeClock(QWidget* parent, const char* name);
// A group box titled `title` with a time field and its minute spin above a clock, named
// `name`Field, `name`Spin and `name`Clock.
struct TimeOfDayBox {
    QGroupBox* box;
    CFieldWnd* field;
    MinuteSpin* spin;
    CClockWnd* clock;
};
TimeOfDayBox MakeTimeOfDayBox(QWidget* parent, const char* title, const char* name);
// The time of day of `t` in whole seconds, as a calendar reading of hours, minutes and seconds has it.
double WholeSecondsOfDay(GpsTime t);

// Wires one time of day of a dialog: a spin step moves `time` by a minute and `load`s the dialog's
// members into its controls; a change of the field `save`s the controls into the members. The clock
// shows `time` after either.
void ConnectTimeOfDay(QObject* dialog, const CFieldWnd& field, const MinuteSpin& spin, CClockWnd& clock,
                      double& time, const std::function<void()>& load, const std::function<void()>& save);
