#pragma once

#include "fields/CFieldDms.h"
#include "fields/CUFieldChar.h"

// Latitude in radians, north positive, shown as degrees, minutes, seconds and "N" or "S".
class CFieldLat : public CFieldDms
{
  public:
    CFieldLat();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;

  private:
    CUFieldChar& hemisphere_;
};
