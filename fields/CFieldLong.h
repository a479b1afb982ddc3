#pragma once

#include "fields/CFieldDms.h"
#include "fields/CUFieldChar.h"

// Longitude in radians, east positive, shown in -180..180 as degrees, minutes, seconds and "E" or
// "W" (180 is shown east).
class CFieldLong : public CFieldDms
{
  public:
    CFieldLong();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;

  private:
    CUFieldChar& hemisphere_;
};
