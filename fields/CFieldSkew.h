#pragma once

#include "fields/CFieldDms.h"

// An angle in radians, 0 to 2 pi, shown as degrees, minutes and seconds.
class CFieldSkew : public CFieldDms
{
  public:
    CFieldSkew();

    void SetValue(double value) override;
    void UpdateValue(Ui& ui) override;
};
