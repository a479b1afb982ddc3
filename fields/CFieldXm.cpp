/*
 * Configures a number field in metres: a stretch from position 1, 14 wide, with 3 decimals.
 */
#include "fields/CFieldXm.h"

CFieldXm::CFieldXm()
    : CFieldNumber("          0.000 m ", "00000000000.000 mm",
                   {.start = 1, .length = 14, .decimals = 3, .min = -999999999.999, .max = 9999999999.999})
{
}
