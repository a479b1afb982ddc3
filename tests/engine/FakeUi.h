#pragma once

#include "engine/Ui.h"

#include <string>
#include <vector>

// Records what the engine would show the user.
class FakeUi : public Ui
{
  public:
    void StopMessage(const std::string& text) override { messages.push_back(text); }
    void Beep() override { ++beeps; }

    std::vector<std::string> messages;
    int beeps = 0;
};
