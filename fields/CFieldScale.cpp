/*
 * Twelve decimals on positions 2..15, typed within 0.5 to 1.5.
 */
#include "fields/CFieldScale.h"

CFieldScale::CFieldScale()
    : CFieldNumber("  1.000000000000  ", "000.000000000000  ",
                   {.start = 2, .length = 14, .decimals = 12, .min = 0.5, .max = 1.5})
{
}
