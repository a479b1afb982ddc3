/*
 * Checks CMVarDataFile, which cuts text records that run from STX (0x02) to ETX (0x03) out of a
 * byte stream and skips any text between them. Each record is copied with a terminating NUL into a
 * kRecordBufferSize buffer, and its kind code is taken from the letter after the STX. Text is read
 * one buffer load at a time, and a NUL byte ends the text of its load. Records lost that way are
 * counted in a DroppedText, together with an offset.
 */
#include "almanac/CMVarDataFile.h"
#include "QrntTestEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using QrntTestEncoder::EncodeFixedColumnRecord;
using QrntTestEncoder::EncodeLineRecord;

constexpr AlmanacWords kWords{0x420102, 0x630B61, 0xFD4400, 0xA10C33, 0xF0E5A8, 0x24BDDA, 0x65E354, 0x1FBD00};
constexpr std::size_t kMaxHeldBytes = kRecordBufferSize - 1;
const std::string kStx{'\x02'};
const std::string kEtx{'\x03'};

struct Record {
    int code;
    std::string text;
    std::uint64_t positionAfter;
};

// When a DroppedText is given, it is filled from Dropped() once the reader reports the end.
std::vector<Record> ReadAll(const std::string& bytes, DroppedText* dropped = nullptr)
{
    CMVarDataFile file;
    file.OpenMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::vector<Record> records;
    std::vector<char> out(kRecordBufferSize);
    for (;;) {
        // Length starts at 1, so the check at the end shows ReadRecord set it to 0.
        unsigned length = 1;
        const int code = file.ReadRecord(out.data(), &length);
        if (code == kRecordEnd) {
            EXPECT_EQ(length, 0u);
            if (dropped != nullptr)
                *dropped = file.Dropped();
            return records;
        }
        // strlen must equal the length, so the copy is NUL-terminated and has no NUL inside.
        EXPECT_EQ(std::strlen(out.data()), length) << "the copy is NUL-terminated";
        records.push_back({code, std::string(out.data(), length), file.GetPosition()});
    }
}

TEST(CMVarDataFile, CutsRecordsAndIgnoresTextBetweenThem)
{
    const std::string fixed = EncodeFixedColumnRecord(3, 2100, kWords);
    const std::string lines = EncodeLineRecord(4, 2100, kWords);
    // The header, the noise and the trailer, which has no ETX, lie outside STX/ETX pairs and give
    // no records.
    const std::string file = "header text\r\n" + fixed + "\r\nnoise between\r\n" + lines + "\r\ntrailer";

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, kRecordAlmanac);
    EXPECT_EQ(records[0].text, fixed);
    EXPECT_EQ(records[0].positionAfter, file.find(fixed) + fixed.size());
    EXPECT_EQ(records[1].text, lines);
    EXPECT_EQ(records[1].positionAfter, file.find(lines) + lines.size());
}

TEST(CMVarDataFile, ARecordStartsAtTheLastStxBeforeItsEtx)
{
    const std::string record = EncodeLineRecord(4, 2100, kWords);
    // Two earlier STX bytes come before the record's own STX; a record begins at the last STX
    // before its ETX, so the text cut short and "xx" are both dropped.
    const auto records = ReadAll(kStx + "01%A cut short" + kStx + "xx" + record);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, record);
}

TEST(CMVarDataFile, ReportsTheKindCodeOfEachLetter)
{
    // The letter sits after STX and three characters. Unknown letters give 1, 'M' and 'T' both
    // give 10, and 'V' gives 11.
    const std::vector<std::pair<char, int>> rows{{'A', 9}, {'E', 8},  {'G', 3},  {'I', 2},
                                                 {'L', 5}, {'M', 10}, {'T', 10}, {'Q', 7},
                                                 {'R', 6}, {'U', 12}, {'V', 11}, {'a', 1}};
    std::string file;
    for (const auto& [letter, code] : rows)
        file += kStx + "01 " + letter + "text" + kEtx;

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(records[i].code, rows[i].second) << "letter " << rows[i].first;
}

// A record too short to hold a kind letter is skipped like an unknown kind; it must not end the file.
TEST(CMVarDataFile, ShortRecordsAreOfTheOtherKind)
{
    const std::string almanac = EncodeLineRecord(4, 2100, kWords);
    // An empty record and one that ends before its letter both get code 1, and reading goes on to
    // the almanac after them.
    const auto records = ReadAll(kStx + kEtx + kStx + "01%" + kEtx + almanac);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].code, 1);
    EXPECT_EQ(records[1].code, 1);
    EXPECT_EQ(records[2].text, almanac);
}

TEST(CMVarDataFile, FindsRecordsAcrossBufferLoads)
{
    std::string file;
    // Records alternate between the fixed-column and line layouts, with PRN i % 32 + 1 and week i,
    // and each is followed by CR LF.
    constexpr unsigned kRecords = 1500; // several buffer loads
    for (unsigned i = 0; i < kRecords; ++i)
        file += (i % 2 == 0 ? EncodeFixedColumnRecord(i % 32 + 1, i, kWords)
                            : EncodeLineRecord(i % 32 + 1, i, kWords)) +
                "\r\n";

    const auto records = ReadAll(file);

    ASSERT_EQ(records.size(), kRecords);
    for (unsigned i = 0; i < kRecords; ++i) {
        const std::string expected = i % 2 == 0 ? EncodeFixedColumnRecord(i % 32 + 1, i, kWords)
                                                : EncodeLineRecord(i % 32 + 1, i, kWords);
        ASSERT_EQ(records[i].text, expected) << "record " << i;
    }
}

// More text than the buffer holds without a whole record cannot be held: the file ends there.
TEST(CMVarDataFile, RecordLongerThanTheBufferEndsTheFile)
{
    const std::string before = EncodeLineRecord(1, 2100, kWords);
    const std::string after = EncodeLineRecord(2, 2100, kWords);

    // STX, "01 A" and ETX add 6 bytes to the filler, so the record is exactly kMaxHeldBytes long,
    // the most the reader can hold.
    const std::string fits = kStx + "01 A" + std::string(kMaxHeldBytes - 6, 'x') + kEtx;
    const auto fitting = ReadAll(before + fits + after);
    ASSERT_EQ(fitting.size(), 3u);
    EXPECT_EQ(fitting[1].text.size(), kMaxHeldBytes);

    // This record is longer than the reader can hold, so reading ends after the first record and
    // the third is lost too.
    const std::string tooLong = kStx + "01 A" + std::string(kMaxHeldBytes, 'x') + kEtx;
    const auto records = ReadAll(before + tooLong + after);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, before);
}

// The buffer's text ends at a NUL, so a NUL hides the rest of that buffer load, counted by its
// ETXs; reading goes on with the next load.
TEST(CMVarDataFile, NulByteEndsTheTextOfItsBufferLoad)
{
    const std::string first = EncodeLineRecord(1, 2100, kWords);
    const std::string hidden = EncodeLineRecord(2, 2100, kWords);
    const std::string later = EncodeLineRecord(3, 2100, kWords);
    // The NUL sits right after the first record, so the hidden record after it is in the same
    // buffer load.
    std::string file = first + std::string(1, '\0') + hidden;
    // The padding pushes the last record past kMaxHeldBytes, into a later buffer load that the NUL
    // does not hide.
    file += std::string(kMaxHeldBytes - file.size() + 10, ' ') + later;

    DroppedText dropped;
    const auto records = ReadAll(file, &dropped);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, first);
    EXPECT_EQ(records[1].text, later);
    // One ETX was hidden, so one record is counted as dropped; the offset is where the NUL sits,
    // just past the first record.
    EXPECT_EQ(dropped.records, 1);
    EXPECT_EQ(dropped.offset, first.size());
}

TEST(CMVarDataFile, NulInsideARecordDoesNotStopTheReader)
{
    const std::string later = EncodeLineRecord(3, 2100, kWords);
    const std::string file = kStx + "01 A" + std::string(1, '\0') + "rest" + kEtx + later;
    std::string padded = file;
    // The padding pushes the later record into another buffer load, so only the record holding the
    // NUL is lost.
    padded.insert(file.size() - later.size(), std::string(kMaxHeldBytes, ' '));

    DroppedText dropped;
    // Without padding the NUL hides both ETXs in its one load, so nothing is read and two records
    // are counted as dropped.
    EXPECT_TRUE(ReadAll(file, &dropped).empty());
    EXPECT_EQ(dropped.records, 2);
    const auto records = ReadAll(padded, &dropped);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, later);
    // The same DroppedText is filled again: one record is dropped, and the offset is 0, since no
    // record was handed out before it.
    EXPECT_EQ(dropped.records, 1);
    EXPECT_EQ(dropped.offset, 0u);
}

} // namespace
