/*
 * Checks CDecodeMBinGpsData on binary almanac frames that the test encoder builds from a known
 * orbit. Decode returns the PRN less one as the slot, or -1 on failure, and fills a GpsAlmanac
 * whose valid flag says whether decoding worked. The cases cover escaped bytes in the body and the
 * checksum, damaged frames, prefixes of a frame, and PRN values that wrap below one. The last test
 * runs frames read by CMBinDataFile through the decoder into a GpsAlmanacSet, so a later frame
 * overwrites the slot of an earlier frame with the same PRN.
 */
#include "almanac/CDecodeMBinGpsData.h"
#include "KnownOrbit.h"
#include "QrntTestEncoder.h"
#include "almanac/CMBinDataFile.h"
#include "almanac/GpsAlmanacSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using QrntTestEncoder::AlmanacBody;
using QrntTestEncoder::Append;
using QrntTestEncoder::Bytes;
using QrntTestEncoder::EncodeAlmanacFrame;
using QrntTestEncoder::EncodeFrame;

// The eight encoded words of KnownOrbit::kOrbit, shared by every test, so
// KnownOrbit::ExpectMatches can check any almanac decoded from them.
const AlmanacWords kWords = QrntTestEncoder::EncodeWords(KnownOrbit::kOrbit);

// Each call builds a new decoder, so no state carries from one case to the next; the byte vector
// is passed as a char pointer and an unsigned length.
int Decode(const Bytes& frame, GpsAlmanac& almanac)
{
    CDecodeMBinGpsData decoder;
    return decoder.Decode(reinterpret_cast<const char*>(frame.data()), static_cast<unsigned>(frame.size()),
                          &almanac);
}

TEST(CDecodeMBinGpsData, DecodesAKnownOrbit)
{
    GpsAlmanac almanac;
    // PRN 17 gives slot 16, the PRN less one.
    ASSERT_EQ(Decode(EncodeAlmanacFrame(17, 2301, kWords), almanac), 16);
    EXPECT_EQ(almanac.valid, 1);
    EXPECT_EQ(almanac.week, 2301);
    KnownOrbit::ExpectMatches(almanac);
}

// An almanac frame whose second checksum byte is `wanted`, found by trying the two spare bytes. (The
// sum of an almanac frame never reaches 0xFD00, so its first checksum byte is never escaped.)
Bytes FrameWithSecondChecksumByte(std::uint8_t wanted)
{
    // Tries each spare value from 0 to 0xFFFF and returns the first frame that fits; it returns an
    // empty frame if none does, which the caller's size check catches.
    for (unsigned spare = 0; spare <= 0xFFFF; ++spare) {
        const Bytes body = AlmanacBody(5, 2100, kWords, static_cast<std::uint16_t>(spare));
        Bytes stored;
        QrntTestEncoder::AppendEscaped(stored, 'A');
        for (const std::uint8_t byte : body)
            QrntTestEncoder::AppendEscaped(stored, byte);
        // The sum runs over the stored, escaped bytes from the letter on, because that is what the
        // frame checksum adds up (see the MBinFrame checksum test).
        unsigned sum = 0;
        for (const std::uint8_t byte : stored)
            sum += byte;
        // Only the low byte of the sum is compared, since the second checksum byte is that low
        // byte.
        if (static_cast<std::uint8_t>(sum) == wanted)
            return EncodeFrame('A', body);
    }
    return {};
}

TEST(CDecodeMBinGpsData, AcceptsEscapesInTheBodyAndTheChecksum)
{
    // Week 0xFEFF and a word holding 0xFD: every escape in the body.
    AlmanacWords words = kWords;
    // Word 0 now holds an 0xFD byte, and week 0xFEFF holds 0xFE and 0xFF; each is stored as 0xFD
    // plus an offset, so the frame holds at least three 0xFD bytes. PRN 6 gives slot 5.
    words[0] = 0x42FD00;
    const Bytes escapedBody = EncodeAlmanacFrame(6, 0xFEFF, words);
    ASSERT_GE(std::count(escapedBody.begin(), escapedBody.end(), 0xFD), 3);
    GpsAlmanac almanac;
    ASSERT_EQ(Decode(escapedBody, almanac), 5);
    EXPECT_EQ(almanac.week, 0xFEFF);

    for (const std::uint8_t checksumByte : {std::uint8_t{0xFF}, std::uint8_t{0xFE}, std::uint8_t{0xFD}}) {
        const Bytes frame = FrameWithSecondChecksumByte(checksumByte);
        ASSERT_GE(frame.size(), 3u);
        // Stored escaped just before the end byte.
        ASSERT_EQ(frame[frame.size() - 3], 0xFD);
        ASSERT_EQ(frame[frame.size() - 2], checksumByte - 0xFD);
        GpsAlmanac decoded;
        // PRN 5 gives slot 4, whichever checksum byte was escaped.
        EXPECT_EQ(Decode(frame, decoded), 4) << "checksum byte " << int{checksumByte};
        KnownOrbit::ExpectMatches(decoded);
    }
}

TEST(CDecodeMBinGpsData, RejectsDamagedFrames)
{
    const Bytes good = EncodeAlmanacFrame(12, 2100, kWords);
    Bytes wrongChecksum = good;
    // The byte before the end byte is the second checksum byte; flipping one bit breaks the
    // checksum.
    wrongChecksum[wrongChecksum.size() - 2] ^= 0x01;
    Bytes changedBody = good;
    // Changes a body byte but keeps the old checksum, so the sums no longer agree.
    changedBody[10] ^= 0x10;
    Bytes badEscape = good;
    // FD 07 is no valid escape, because only offsets 0 to 2 are defined.
    badEscape[9] = 0xFD;
    badEscape[10] = 0x07;
    // Drops the last checksum byte and the end byte, then puts an 0xFD directly before a new end
    // byte, so the escape has no byte to apply to.
    Bytes escapeBeforeEnd(good.begin(), good.end() - 2);
    escapeBeforeEnd.push_back(0xFD);
    escapeBeforeEnd.push_back(0xFF);
    // A body one byte short, framed and checksummed correctly, so only its length can reject it.
    Bytes shortBody = AlmanacBody(12, 2100, kWords);
    shortBody.pop_back();
    const Bytes shortFrame = EncodeFrame('A', shortBody);
    const Bytes noEnd(good.begin(), good.end() - 1);
    Bytes noStart = good;
    noStart[0] = 0x00;
    // A start byte and an end byte with nothing between them.
    const Bytes bareDelimiters{0xFE, 0xFF};

    const std::vector<std::pair<const char*, Bytes>> rows{
        {"wrong checksum", wrongChecksum},
        {"changed body", changedBody},
        {"bad escape", badEscape},
        {"escape before end", escapeBeforeEnd},
        {"33 bytes", shortFrame},
        {"no end byte", noEnd},
        {"no start byte", noStart},
        {"bare delimiters", bareDelimiters},
        {"empty", Bytes{}},
    };
    for (const auto& [name, frame] : rows) {
        GpsAlmanac almanac;
        // Setting valid to 1 first shows that a failed decode clears it.
        almanac.valid = 1;
        EXPECT_EQ(Decode(frame, almanac), -1) << name;
        EXPECT_EQ(almanac.valid, 0) << name;
    }
}

TEST(CDecodeMBinGpsData, NeverReadsPastTheGivenLength)
{
    const Bytes frame = EncodeAlmanacFrame(12, 2100, kWords);
    // Each strict prefix, from empty up to one byte short, is copied into its own vector of
    // exactly that length and must be rejected.
    for (std::size_t length = 0; length < frame.size(); ++length) {
        const Bytes cut(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
        GpsAlmanac almanac;
        EXPECT_EQ(Decode(cut, almanac), -1) << "length " << length;
    }
}

TEST(CDecodeMBinGpsData, ReturnsThePrnLessOneAsAnUnsigned16BitNumber)
{
    // The slot is PRN minus one as a 16-bit unsigned number: PRN 0 gives 0 - 1, which wraps to
    // 65535, and PRN 255 gives 254.
    const std::vector<std::pair<std::uint8_t, int>> rows{{0, 65535}, {1, 0}, {32, 31}, {33, 32}, {255, 254}};
    for (const auto& [prn, slot] : rows) {
        GpsAlmanac almanac;
        EXPECT_EQ(Decode(EncodeAlmanacFrame(prn, 2100, kWords), almanac), slot) << "PRN " << int{prn};
    }
}

TEST(CDecodeMBinGpsData, ReadingAFileKeepsTheLastFrameOfEachPrn)
{
    Bytes file;
    Append(file, EncodeAlmanacFrame(5, 2100, kWords));
    // A non-almanac 'E' frame; the reader returns it with another code, so it is never decoded.
    Append(file, EncodeFrame('E', Bytes{0x05, 0x01}));
    Append(file, EncodeAlmanacFrame(7, 2101, kWords));
    // Noise with a stray start byte between frames; the reader skips it.
    Append(file, Bytes{0x00, 0xFE, 0x13});
    Append(file, EncodeAlmanacFrame(5, 2102, kWords));
    // An 'M' frame whose 40 body bytes are all 0xFE, each stored escaped; it is not an almanac, so
    // it is skipped.
    Append(file, EncodeFrame('M', Bytes(40, 0xFE)));

    CMBinDataFile reader;
    reader.OpenMemory(file.data(), file.size());
    CDecodeMBinGpsData decoder;
    GpsAlmanacSet set;
    std::vector<char> record(kRecordBufferSize);
    unsigned length = 0;
    // Only kRecordAlmanac records are decoded. The slot is range-checked before it indexes the
    // set, because the decoder can return values such as 65535.
    for (int code; (code = reader.ReadRecord(record.data(), &length)) != kRecordEnd;) {
        GpsAlmanac almanac;
        const int slot = code == kRecordAlmanac ? decoder.Decode(record.data(), length, &almanac) : -1;
        if (slot >= 0 && slot < kSatelliteCount)
            set.slots[slot] = almanac;
    }

    // The second PRN 5 frame, week 2102, replaced the first one, week 2100, in slot 4.
    EXPECT_EQ(set.slots[4].valid, 1);
    EXPECT_EQ(set.slots[4].week, 2102);
    EXPECT_EQ(set.slots[6].week, 2101);
    const auto validCount =
        std::count_if(set.slots.begin(), set.slots.end(), [](const GpsAlmanac& a) { return a.valid == 1; });
    // Only PRN 5 and PRN 7 filled slots, so exactly two hold a valid almanac.
    EXPECT_EQ(validCount, 2);
}

} // namespace
