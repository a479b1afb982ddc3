#pragma once

#include "fields/CFieldDms.h"
#include "fields/CUFieldChar.h"

// Longitude in radians, east positive, shown in -180..180 as degrees, minutes, seconds and the
// language's letter for east or west ("E" or "W"; "O" for west in French); the English letters are
// always understood too (180 is shown east).
class CFieldLong : public CFieldDms
{
  public:
    CFieldLong();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;

  private:
    char east_;
    char west_;
    CUFieldChar& hemisphere_;
};
