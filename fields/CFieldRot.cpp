/*
 * Six decimals on positions 2..15, typed within -999999 to 9999999.
 */
#include "fields/CFieldRot.h"

CFieldRot::CFieldRot()
    : CFieldNumber("        0.000000 \" ", "000000000.000000 \" ",
                   {.start = 2, .length = 14, .decimals = 6, .min = -999999.0, .max = 9999999.0})
{
}
