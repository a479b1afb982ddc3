/*
 * Metres on positions 5..14, three decimals, typed within -999.999 to 9999.999.
 */
#include "fields/CFieldAlt.h"

CFieldAlt::CFieldAlt()
    : CFieldNumber("          0.000 m ", "00000000000.000 m ",
                   {.start = 5, .length = 10, .decimals = 3, .min = -999.999, .max = 9999.999})
{
}
