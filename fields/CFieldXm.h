#pragma once

#include "fields/CFieldNumber.h"

// A length in metres, with three decimals.
class CFieldXm : public CFieldNumber
{
  public:
    CFieldXm();
};
