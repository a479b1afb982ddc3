#pragma once

#include "fields/CFieldNumber.h"

// A scale factor near 1, with twelve decimals.
class CFieldScale : public CFieldNumber
{
  public:
    CFieldScale();
};
