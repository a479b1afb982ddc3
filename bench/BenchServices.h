#pragma once

#include "document/Clock.h"
#include "engine/Ui.h"

#include <string>

// The document's services for benchmarks: nobody to show a message to, and a clock that stands still.
class SilentUi : public Ui
{
  public:
    void StopMessage(const std::string&) override {}
    void Beep() override {}
};

class FixedClock : public Clock
{
  public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }

  private:
    LocalDateTime now_;
};
