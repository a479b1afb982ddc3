#include "almanac/CDecodeGpsData.h"

int CDecodeGpsData::Decode(const char* /*record*/, unsigned /*length*/, GpsAlmanac* /*out*/)
{
    return -1;
}
