#pragma once

#include <string>

// The few things the plain layers ask of the user interface: a stop message box and a beep.
class Ui
{
  public:
    virtual ~Ui() = default;
    virtual void StopMessage(const std::string& text) = 0;
    virtual void Beep() = 0;
};
