#pragma once

#include "fields/CFieldNumber.h"

// An elevation angle in degrees, with one decimal.
class CFieldElev : public CFieldNumber
{
  public:
    CFieldElev();
};
