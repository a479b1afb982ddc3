/*
 * Decodes the line layout of an almanac record and hands the fixed-column layout to
 * CDecodeMorvexGpsData. It splits the record into lines and fields with CRecordLines. It then
 * reads PRN and week up to 65535 and scans exactly eight hexadecimal words before decoding them.
 */
#include "almanac/CDecodeMVarGpsData.h"

#include "almanac/AlmanacWords.h"
#include "almanac/CRecordLines.h"
#include "almanac/MVarRecord.h"
#include "almanac/ScanNumber.h"

#include <cstdint>
#include <string_view>

namespace
{

constexpr std::size_t kPrnWeekLine = 1;
constexpr std::size_t kWordsLine = 2;
constexpr std::uint32_t kMaxU16 = 0xFFFF;

bool ScanU16Field(std::string_view field, std::uint32_t& value)
{
    const char* pos = field.data();
    return ScanUnsigned(pos, field.data() + field.size(), kMaxU16, value);
}

bool ScanHexField(std::string_view field, std::uint32_t& value)
{
    const char* pos = field.data();
    return ScanHex(pos, field.data() + field.size(), value);
}

} // namespace

int CDecodeMVarGpsData::Decode(const char* record, unsigned length, GpsAlmanac* out)
{
    if (IsFixedColumnRecord(record, length))
        return CDecodeMorvexGpsData::Decode(record, length, out);

    const CRecordLines lines(record, length);
    out->valid = 0;
    // The words line has index 2, so a record of two or fewer lines lacks it.
    if (lines.Count() <= kWordsLine)
        return -1;
    const CLineFields& prnWeek = lines.Line(kPrnWeekLine);
    std::uint32_t prn = 0;
    std::uint32_t week = 0;
    // Fields are numbered from 1 here, so fields 1 and 2 hold the PRN and the week.
    if (prnWeek.Count() < 2 || !ScanU16Field(prnWeek.Field(1), prn) || !ScanU16Field(prnWeek.Field(2), week))
        return -1;
    const CLineFields& wordFields = lines.Line(kWordsLine);
    AlmanacWords words;
    // Any field count other than eight rejects the record rather than ignoring extra words.
    if (wordFields.Count() != words.size())
        return -1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!ScanHexField(wordFields.Field(i + 1), words[i]))
            return -1;
    }
    DecodeAlmanacWords(words, *out);
    out->week = static_cast<std::uint16_t>(week);
    out->valid = 1;
    // PRN 0 wraps to slot 65535.
    return static_cast<std::uint16_t>(prn - 1);
}
