#pragma once

#include <QWidget>

// `time` (seconds since midnight) moved by `delta` minutes: a result past 86399.9 wraps to 00:00:00,
// a negative one to 23:59:00.
double StepTimeOfDay(double time, int delta);

// The up and down buttons beside a time-of-day field; each step is one minute.
class MinuteSpin : public QWidget
{
    Q_OBJECT

  public:
    explicit MinuteSpin(QWidget* parent = nullptr);

  Q_SIGNALS:
    // +1 for up, -1 for down.
    void Stepped(int delta);
};
