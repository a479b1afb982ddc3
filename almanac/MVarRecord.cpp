#include "almanac/MVarRecord.h"

#include "almanac/CDataFile.h"

namespace
{

struct RecordKind {
    char letter;
    int code;
};

constexpr RecordKind kRecordKinds[] = {
    {'A', kRecordAlmanac},
    {'E', 8},
    {'G', 3},
    {'I', 2},
    {'L', 5},
    {'M', 10},
    {'T', 10},
    {'Q', 7},
    {'R', 6},
    {'U', 12},
    {'V', 11},
};
constexpr int kOtherRecordKind = 1;

} // namespace

int MVarRecordKindCode(const char* record, std::size_t length)
{
    if (length <= kKindPosition)
        return kOtherRecordKind;
    for (const RecordKind& kind : kRecordKinds) {
        if (kind.letter == record[kKindPosition])
            return kind.code;
    }
    return kOtherRecordKind;
}

bool IsFixedColumnRecord(const char* record, std::size_t length)
{
    return length > kLayoutMarkPosition &&
           (record[kLayoutMarkPosition] == '%' || record[kLayoutMarkPosition] == '#');
}
