/*
 * Degrees on positions 8..12, one decimal, typed within 0 to 89.9.
 */
#include "fields/CFieldElev.h"

CFieldElev::CFieldElev()
    : CFieldNumber("          5.0 \xB0   ", "00000000000.0000  ",
                   {.start = 8, .length = 5, .decimals = 1, .min = 0.0, .max = 89.9})
{
}
