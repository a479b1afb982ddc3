/*
 * Returns the compile-time macro ZELT_VERSION unchanged, keeping no state.
 */
#include "res/ProgramVersion.h"

const char* ProgramVersion()
{
    return ZELT_VERSION;
}
