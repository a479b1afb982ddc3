#pragma once

#include "fields/CFieldNumber.h"

// Height in metres, with three decimals.
class CFieldAlt : public CFieldNumber
{
  public:
    CFieldAlt();
};
