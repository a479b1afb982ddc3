#pragma once

#include "engine/Ui.h"

#include <ostream>
#include <string>

// Messages for the user on the error stream; the program speaks in one line.
class ConsoleUi : public Ui
{
  public:
    explicit ConsoleUi(std::ostream& err) : err_(err) {}
    void StopMessage(const std::string& text) override { err_ << "zeltplan: " << text << "\n"; }
    void Beep() override {}

  private:
    std::ostream& err_;
};
