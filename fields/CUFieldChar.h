#pragma once

#include "fields/CUField.h"

#include <string>

// One position holding a character from a set, shown in upper case (a hemisphere letter).
class CUFieldChar : public CUField
{
  public:
    CUFieldChar(CField& owner, int position, std::string allowed);

    bool Validate(Ui& ui) override;
    void Write(char c);
    char Current() const { return current_; }

  private:
    std::string allowed_;
    char current_;
};
