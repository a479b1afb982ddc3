#pragma once

#include "fields/CFieldNumber.h"

// A rotation, shown with six decimals and a seconds mark.
class CFieldRot : public CFieldNumber
{
  public:
    CFieldRot();
};
