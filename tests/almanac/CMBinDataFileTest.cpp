/*
 * Checks CMBinDataFile, which cuts a byte stream from memory or from a file into frames that run
 * from a 0xFE start byte to a 0xFF end byte. Each frame is handed out whole and still escaped,
 * with a type code taken from its letter. ReadRecord fills a kRecordBufferSize buffer and a
 * length, and returns kRecordEnd with length 0 when no frame is left; GetPosition then reports the
 * offset just past the last frame handed out. The last tests check the MBinFrame helpers on their
 * own: they measure a frame, unescape it in place, sum its checksum and read big-endian numbers.
 */
#include "almanac/CMBinDataFile.h"
#include "QrntTestEncoder.h"
#include "almanac/CDecodeMBinGpsData.h"
#include "almanac/GpsAlmanacSet.h"
#include "almanac/MBinFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using QrntTestEncoder::Append;
using QrntTestEncoder::Bytes;
using QrntTestEncoder::EncodeAlmanacFrame;
using QrntTestEncoder::EncodeFrame;

// Fixed almanac words; the third one contains an 0xFD byte, which the encoder must escape.
constexpr AlmanacWords kWords{0x420102, 0x630B61, 0xFD4400, 0xA10C33, 0xF0E5A8, 0x24BDDA, 0x65E354, 0x1FBD00};
// The longest stretch of bytes the reader can hold, one less than the record buffer.
constexpr std::size_t kMaxHeldBytes = kRecordBufferSize - 1;

struct Record {
    int code;
    Bytes bytes;
    std::uint64_t positionAfter;
};

std::vector<Record> ReadAll(CMBinDataFile& file)
{
    std::vector<Record> records;
    std::vector<char> out(kRecordBufferSize);
    for (;;) {
        // Length starts at 1, so the check at the end shows ReadRecord set it to 0.
        unsigned length = 1;
        const int code = file.ReadRecord(out.data(), &length);
        if (code == kRecordEnd) {
            EXPECT_EQ(length, 0u);
            return records;
        }
        // The position is taken after each record, so each record carries the offset just past
        // itself.
        records.push_back({code, Bytes(out.begin(), out.begin() + length), file.GetPosition()});
    }
}

std::vector<Record> ReadAll(const Bytes& bytes)
{
    CMBinDataFile file;
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadAll(file);
}

TEST(CMBinDataFile, HandsOutEachFrameWholeAndStillEscaped)
{
    // Week 0x00FE stores its low byte escaped, and the record must match the encoded bytes
    // exactly, so the reader does not unescape.
    const Bytes first = EncodeAlmanacFrame(3, 0x00FE, kWords); // the week holds an escaped 0xFE
    const Bytes second = EncodeAlmanacFrame(4, 2100, kWords);
    Bytes file = first;
    Append(file, second);

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, kRecordAlmanac);
    EXPECT_EQ(records[0].bytes, first);
    EXPECT_EQ(records[0].positionAfter, first.size());
    EXPECT_EQ(records[1].bytes, second);
    EXPECT_EQ(records[1].positionAfter, file.size());
}

TEST(CMBinDataFile, SkipsNoiseAndStartsAtTheLastStartByteBeforeTheEnd)
{
    const Bytes frame = EncodeAlmanacFrame(9, 2100, kWords);
    // A start byte followed by noise and no end byte.
    Bytes file{0x10, 0xFE, 0x41, 0x00, 0x22}; // a stray start byte
    Append(file, frame);
    // A frame that stops short and is followed by more start bytes; the frame after it starts with
    // its own 0xFE. The reader uses the last start byte before an end byte, so all of these bytes
    // are dropped.
    Append(file, Bytes{0x00, 0x41, 0x01, 0xFE, 0xFE, 0x41}); // a frame cut short
    Append(file, frame);
    Append(file, Bytes{0x55, 0x66});

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].bytes, frame);
    EXPECT_EQ(records[1].bytes, frame);
    // The two trailing noise bytes are never handed out, so the position stops two bytes before
    // the end.
    EXPECT_EQ(records[1].positionAfter, file.size() - 2);
}

TEST(CMBinDataFile, ReportsTheTypeCodeOfEachLetter)
{
    // Letters map to codes; unknown letters such as 'a' and 'Z' give 1, and 'M' and 'm' both give
    // 10.
    const std::vector<std::pair<char, int>> rows{{'A', 9}, {'E', 8}, {'H', 11}, {'M', 10}, {'m', 10},
                                                 {'Q', 7}, {'R', 6}, {'U', 12}, {'a', 1},  {'Z', 1}};
    Bytes file;
    for (const auto& [letter, code] : rows)
        Append(file, EncodeFrame(letter, Bytes{1, 2, 3}));

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(records[i].code, rows[i].second) << "letter " << rows[i].first;
}

TEST(CMBinDataFile, EmptyFileAndTruncatedLastFrameEndTheFile)
{
    EXPECT_TRUE(ReadAll(Bytes{}).empty());

    const Bytes frame = EncodeAlmanacFrame(1, 2100, kWords);
    Bytes file = frame;
    // A second copy that lacks its last 5 bytes, the end byte among them, is not returned, and
    // reading ends at the file's end.
    Append(file, Bytes(frame.begin(), frame.end() - 5));
    const auto records = ReadAll(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bytes, frame);
}

TEST(CMBinDataFile, FindsFramesAcrossBufferLoads)
{
    Bytes file;
    // PRN i % 32 + 1 gives slot i % 32, and the week is i itself; with 0 to 6 noise bytes after
    // each frame, frame edges fall at many points in the buffer.
    constexpr int kFrames = 4000; // well over three buffer loads
    for (int i = 0; i < kFrames; ++i) {
        Append(file, EncodeAlmanacFrame(static_cast<std::uint8_t>(i % 32 + 1), static_cast<std::uint16_t>(i),
                                        kWords));
        Append(file, Bytes(static_cast<std::size_t>(i % 7), 0x20)); // noise of varying length
    }

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), static_cast<std::size_t>(kFrames));
    CDecodeMBinGpsData decoder;
    for (int i = 0; i < kFrames; ++i) {
        GpsAlmanac almanac;
        const auto& bytes = records[i].bytes;
        ASSERT_EQ(decoder.Decode(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &almanac), i % 32)
            << "frame " << i;
        EXPECT_EQ(almanac.week, i);
    }
}

// A stretch longer than the buffer without a whole frame cannot be held, so the file ends there.
TEST(CMBinDataFile, LongStretchWithoutAFrameEndsTheFile)
{
    const Bytes frame = EncodeAlmanacFrame(1, 2100, kWords);
    // Noise and frame together fill exactly kMaxHeldBytes, the most the reader can hold, so the
    // frame is still found.
    Bytes fits(kMaxHeldBytes - frame.size(), 0x20);
    Append(fits, frame);
    EXPECT_EQ(ReadAll(fits).size(), 1u);

    // Here the noise alone fills kMaxHeldBytes, so the frame cannot be held and no record comes
    // out.
    Bytes tooLong(kMaxHeldBytes, 0x20);
    Append(tooLong, frame);
    EXPECT_TRUE(ReadAll(tooLong).empty());
}

TEST(CMBinDataFile, ReadsFromAFileAndReportsTheLogicalPosition)
{
    const auto path = std::filesystem::temp_directory_path() / "CMBinDataFileTest.bin";
    const Bytes frame = EncodeAlmanacFrame(2, 2100, kWords);
    Bytes bytes{0x01, 0x02};
    Append(bytes, frame);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CMBinDataFile file;
    std::string error;
    // Open returns false and fills the error text when the file cannot be opened.
    ASSERT_TRUE(file.Open(path.string(), error)) << error;
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.GetLength(), bytes.size());

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bytes, frame);
    // The position counts the two leading noise bytes as well.
    EXPECT_EQ(records[0].positionAfter, bytes.size());
    file.Close();
    std::filesystem::remove(path);
}

TEST(MBinFrame, FrameLengthCountsThroughTheFirstEndByte)
{
    // The length runs from the 0xFE through the first 0xFF, giving 4; the second 0xFF is not
    // reached.
    const Bytes frame{0xFE, 'A', 0x01, 0xFF, 0x07, 0xFF};
    EXPECT_EQ(FrameLength(frame.data(), frame.size()), 4u);
    // With a bound of 3 the first end byte lies outside, so no frame is found and the length is 0.
    EXPECT_EQ(FrameLength(frame.data(), 3), 0u);     // the end byte lies beyond the bound
    EXPECT_EQ(FrameLength(frame.data() + 1, 5), 0u); // does not start with 0xFE
    EXPECT_EQ(FrameLength(frame.data(), 0), 0u);
}

TEST(MBinFrame, UnescapesInPlaceAndRejectsBadEscapes)
{
    // FD 00, FD 01 and FD 02 become 0xFD, 0xFE and 0xFF, so 10 stored bytes shrink to 7, and the
    // new length is returned.
    Bytes frame{0xFE, 'A', 0xFD, 0x00, 0xFD, 0x01, 0xFD, 0x02, 0x33, 0xFF};
    ASSERT_EQ(UnescapeFrame(frame.data(), frame.size()), 7u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 7), (Bytes{0xFE, 'A', 0xFD, 0xFE, 0xFF, 0x33, 0xFF}));

    // An offset of 3 after 0xFD is not defined, so the result is 0.
    Bytes badValue{0xFE, 'A', 0xFD, 0x03, 0xFF};
    EXPECT_EQ(UnescapeFrame(badValue.data(), badValue.size()), 0u);
    Bytes escapeBeforeEnd{0xFE, 'A', 0x01, 0xFD, 0xFF};
    EXPECT_EQ(UnescapeFrame(escapeBeforeEnd.data(), escapeBeforeEnd.size()), 0u);
}

TEST(MBinFrame, ChecksumSumsTheStoredBytesUpToTheChecksumField)
{
    // Body 'A', FD 01 (an escaped 0xFE), 0x10; checksum field FD 02 (0xFF) 0x05.
    const Bytes frame{0xFE, 'A', 0xFD, 0x01, 0x10, 0xFD, 0x02, 0x05, 0xFF};
    // The sum covers the letter and the stored body bytes, with the escape byte counted as stored,
    // and stops before the checksum field.
    EXPECT_EQ(FrameChecksum(frame.data(), frame.size()), 'A' + 0xFD + 0x01 + 0x10);
    // Checksum field 0x05 FD 00 (0xFD): the escaped second byte does not move its start.
    const Bytes second{0xFE, 'A', 0x10, 0x05, 0xFD, 0x00, 0xFF};
    // Only 'A' and 0x10 are summed here, even though the field's second value takes two stored
    // bytes.
    EXPECT_EQ(FrameChecksum(second.data(), second.size()), 'A' + 0x10);
}

TEST(MBinFrame, ReadsBigEndianNumbers)
{
    // Each call reads 1 to 4 bytes, with the most significant byte first.
    const Bytes bytes{0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadBigEndian(bytes.data(), 1), 0x12u);
    EXPECT_EQ(ReadBigEndian(bytes.data(), 2), 0x1234u);
    EXPECT_EQ(ReadBigEndian(bytes.data(), 3), 0x123456u);
    EXPECT_EQ(ReadBigEndian(bytes.data(), 4), 0x12345678u);
}

} // namespace
