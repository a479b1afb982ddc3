/*
 * Decodes the fixed-column almanac record. PRN and week are scanned from byte 20, then eight
 * hexadecimal words from byte 29, and the words are decoded into the almanac.
 */
#include "almanac/CDecodeMorvexGpsData.h"

#include "almanac/AlmanacWords.h"
#include "almanac/ScanNumber.h"

#include <cstdint>

namespace
{

constexpr unsigned kPrnWeekPosition = 20;
constexpr unsigned kWordsPosition = 29;
constexpr std::uint32_t kMaxU16 = 0xFFFF;

} // namespace

int CDecodeMorvexGpsData::Decode(const char* record, unsigned length, GpsAlmanac* out)
{
    out->valid = 0;
    const char* const end = record + length;
    // The record must extend past byte 29 for any word to be scanned.
    if (length <= kWordsPosition)
        return -1;
    const char* pos = record + kPrnWeekPosition;
    std::uint32_t prn = 0;
    std::uint32_t week = 0;
    if (!ScanUnsigned(pos, end, kMaxU16, prn) || !ScanUnsigned(pos, end, kMaxU16, week))
        return -1;
    pos = record + kWordsPosition;
    AlmanacWords words;
    for (std::uint32_t& word : words) {
        if (!ScanHex(pos, end, word))
            return -1;
    }
    DecodeAlmanacWords(words, *out);
    out->week = static_cast<std::uint16_t>(week);
    out->valid = 1;
    // The 16-bit cast makes PRN 0 give 65535, as the base class documents.
    return static_cast<std::uint16_t>(prn - 1);
}
