/*
 * Maps the stored DOP type and mode codes to a value of a DopResult and to captions loaded from
 * the string table. DopValueCaption fills the loaded mode-specific pattern with the type's name
 * and the value.
 */
#include "engine/DopResult.h"

#include "res/StringTable.h"

#include <cstdio>

double SelectDop(const DopResult& result, int dopType)
{
    switch (dopType) {
    case kDopGdop:
        return result.gdop;
    case kDopPdop:
        return result.pdop;
    case kDopHdop:
        return result.hdop;
    case kDopVdop:
        return result.vdop;
    case kDopTdop:
        return result.tdop;
    default:
        return 0;
    }
}

const char* DopTypeName(int dopType)
{
    switch (dopType) {
    case kDopGdop:
        return LoadString(kIdsGdop);
    case kDopPdop:
        return LoadString(kIdsPdop);
    case kDopHdop:
        return LoadString(kIdsHdop);
    case kDopVdop:
        return LoadString(kIdsVdop);
    case kDopTdop:
        return LoadString(kIdsTdop);
    default:
        return "";
    }
}

const char* DopModeText(int dopMode3D)
{
    // Any nonzero mode code counts as 3D+T.
    return LoadString(dopMode3D != 0 ? kIdsMode3D : kIdsMode2D);
}

std::string DopValueCaption(int dopType, int dopMode3D, double value)
{
    // snprintf cuts the caption at 127 characters; an unknown type code gives an empty name rather
    // than failing.
    char text[128];
    std::snprintf(text, sizeof text, LoadString(dopMode3D != 0 ? kIdsDopValue3D : kIdsDopValue2D),
                  DopTypeName(dopType), value);
    return text;
}
