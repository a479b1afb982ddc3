/*
 * Decodes one escaped binary almanac frame. It measures the frame and takes the checksum over the
 * stored bytes. It then unescapes a copy into frame_, checks the length and the checksum, and
 * finally reads the week and the eight big-endian 3-byte words.
 */
#include "almanac/CDecodeMBinGpsData.h"

#include "almanac/AlmanacWords.h"
#include "almanac/CDataFile.h"
#include "almanac/MBinFrame.h"

#include <algorithm>
#include <cstring>

namespace
{

// Offsets of the unescaped almanac frame.
constexpr std::size_t kPrnOffset = 4;
constexpr std::size_t kWeekOffset = 5;
constexpr int kWeekBytes = 2;
constexpr std::size_t kWordsOffset = 7;
constexpr std::size_t kChecksumOffset = 31;
constexpr int kChecksumBytes = 2;
constexpr std::size_t kAlmanacFrameLength = 34;
constexpr int kWordBytes = 3;

} // namespace

CDecodeMBinGpsData::CDecodeMBinGpsData() : frame_(kRecordBufferSize) {}

int CDecodeMBinGpsData::Decode(const char* record, unsigned length, GpsAlmanac* out)
{
    out->valid = 0;
    const auto* stored = reinterpret_cast<const std::uint8_t*>(record);
    // The length is capped at frame_'s size so the copy below cannot overrun it; a zero result
    // means no frame could be measured.
    const std::size_t frameLength = FrameLength(stored, std::min<std::size_t>(length, frame_.size()));
    if (frameLength == 0)
        return -1;
    // The checksum covers the frame as stored, before unescaping changes it.
    const std::uint16_t checksum = FrameChecksum(stored, frameLength);

    std::memcpy(frame_.data(), stored, frameLength);
    const std::size_t unescapedLength = UnescapeFrame(frame_.data(), frameLength);
    if (unescapedLength < kAlmanacFrameLength)
        return -1;

    const std::uint8_t* frame = frame_.data();
    // The stored checksum is read from the unescaped frame, at the offset of the unescaped layout.
    if (ReadBigEndian(frame + kChecksumOffset, kChecksumBytes) != checksum)
        return -1;
    AlmanacWords words;
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = ReadBigEndian(frame + kWordsOffset + i * kWordBytes, kWordBytes);
    DecodeAlmanacWords(words, *out);
    out->week = static_cast<std::uint16_t>(ReadBigEndian(frame + kWeekOffset, kWeekBytes));
    out->valid = 1;
    // PRN 0 wraps to 65535 through the 16-bit cast, which the import loop rejects as no satellite
    // slot.
    return static_cast<std::uint16_t>(frame[kPrnOffset] - 1);
}
