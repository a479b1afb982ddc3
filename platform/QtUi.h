#pragma once

#include "engine/Ui.h"

// The stop message box and the beep, on the application's active window.
class QtUi : public Ui
{
  public:
    void StopMessage(const std::string& text) override;
    void Beep() override;
};
