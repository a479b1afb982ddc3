/*
 * Checks CDecodeMVarGpsData on the two text layouts the test encoder writes. The fixed-column
 * layout has a '%' or '#' marker before the letter, and the line layout has a "!ALM" line, a PRN
 * and week line, and a line of eight hexadecimal words. A decode returns the PRN less one as the
 * slot, or -1, and sets the almanac's valid flag to 1 or 0 to match. Row tables pair records with
 * the slot they should give, and one test checks CRecordLines, which splits a record's text into
 * lines and comma-separated fields.
 */
#include "almanac/CDecodeMVarGpsData.h"
#include "KnownOrbit.h"
#include "QrntTestEncoder.h"
#include "almanac/CRecordLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using QrntTestEncoder::EncodeFixedColumnRecord;
using QrntTestEncoder::EncodeLineRecord;
using QrntTestEncoder::EncodeLineRecordFromLines;
using QrntTestEncoder::HexWord;
using QrntTestEncoder::WordsLine;

const AlmanacWords kWords = QrntTestEncoder::EncodeWords(KnownOrbit::kOrbit);
const std::string kStx{'\x02'};
const std::string kEtx{'\x03'};

// The decoder type is a template parameter, so the same helper drives CDecodeMorvexGpsData; a new
// decoder is built for each call.
template <typename Decoder = CDecodeMVarGpsData> int Decode(const std::string& record, GpsAlmanac& almanac)
{
    Decoder decoder;
    return decoder.Decode(record.data(), static_cast<unsigned>(record.size()), &almanac);
}

TEST(CDecodeMVarGpsData, DecodesAKnownOrbitInBothLayouts)
{
    const std::vector<std::pair<const char*, std::string>> rows{
        {"fixed %", EncodeFixedColumnRecord(17, 2301, kWords, '%')},
        {"fixed #", EncodeFixedColumnRecord(17, 2301, kWords, '#')},
        {"lines", EncodeLineRecord(17, 2301, kWords)},
    };
    for (const auto& [name, record] : rows) {
        SCOPED_TRACE(name);
        GpsAlmanac almanac;
        ASSERT_EQ(Decode(record, almanac), 16);
        EXPECT_EQ(almanac.valid, 1);
        EXPECT_EQ(almanac.week, 2301);
        KnownOrbit::ExpectMatches(almanac);
    }
    GpsAlmanac almanac;
    // CDecodeMorvexGpsData also decodes a fixed-column record made with the encoder's default
    // marker, giving the same slot and orbit.
    EXPECT_EQ(Decode<CDecodeMorvexGpsData>(EncodeFixedColumnRecord(17, 2301, kWords), almanac), 16);
    KnownOrbit::ExpectMatches(almanac);
}

struct Row {
    const char* name;
    std::string record;
    // -1 also means the almanac must end with valid set to 0.
    int slot; // -1: rejected
};

void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        GpsAlmanac almanac;
        // Valid starts at 1, so a rejected row must clear it and an accepted row must leave it at
        // 1.
        almanac.valid = 1;
        const int slot = Decode(row.record, almanac);
        EXPECT_EQ(slot, row.slot) << row.name;
        EXPECT_EQ(almanac.valid, row.slot == -1 ? 0 : 1) << row.name;
        // The orbit is compared only when the slot matched, so one wrong row does not also report
        // every orbit field.
        if (row.slot != -1 && slot == row.slot)
            KnownOrbit::ExpectMatches(almanac);
    }
}

std::string AllWords(const std::string& separator)
{
    return WordsLine(kWords, separator);
}

TEST(CDecodeMVarGpsData, LineLayout)
{
    // The words line cut at its last comma holds only the first seven words.
    const std::string seven = WordsLine(kWords).substr(0, WordsLine(kWords).rfind(','));
    // Accepted rows show that the decoder allows extra fields, blanks, "0x" prefixes and text
    // after digits, extra CR and LF bytes, and text before the '!'. PRN 0 wraps to 65535. Rejected
    // rows cover the wrong word count, an empty or non-hexadecimal word, a missing week or line, a
    // missing '!', lines ended by LF alone, a negative PRN, PRN 65537, an overflowing week and a
    // word above 32 bits.
    ExpectRows({
        {"plain", EncodeLineRecordFromLines({"!ALM", "5,2100", AllWords(",")}), 4},
        {"more fields on line 1", EncodeLineRecordFromLines({"!ALM", "5,2100,x,y", AllWords(",")}), 4},
        {"blanks before the words", EncodeLineRecordFromLines({"!ALM", " 5, 2100", AllWords(",  ")}), 4},
        {"0x prefixes", EncodeLineRecordFromLines({"!ALM", "5,2100", "0x" + AllWords(",0x")}), 4},
        {"text after a number", EncodeLineRecordFromLines({"!ALM", "5a,2100b", AllWords("z,")}), 4},
        {"CR CR LF LF", EncodeLineRecordFromLines({"!ALM", "5,2100", AllWords(",")}, "\r\r\n\n"), 4},
        {"empty line between 1 and 2", EncodeLineRecordFromLines({"!ALM", "5,2100\r\n", AllWords(",")}), 4},
        {"text before the !", kStx + "01 A junk, 1, 2\r\n!ALM\r\n5,2100\r\n" + AllWords(",") + "\r\n" + kEtx,
         4},
        {"last line ends at the ETX", kStx + "01 A!ALM\r\n5,2100\r\n" + AllWords(",") + kEtx, 4},
        {"PRN 0", EncodeLineRecordFromLines({"!ALM", "0,2100", AllWords(",")}), 65535},
        {"PRN 65535", EncodeLineRecordFromLines({"!ALM", "65535,2100", AllWords(",")}), 65534},
        {"seven words", EncodeLineRecordFromLines({"!ALM", "5,2100", seven}), -1},
        {"nine words", EncodeLineRecordFromLines({"!ALM", "5,2100", AllWords(",") + ",0"}), -1},
        {"empty last word", EncodeLineRecordFromLines({"!ALM", "5,2100", seven + ","}), -1},
        {"word not hexadecimal", EncodeLineRecordFromLines({"!ALM", "5,2100", "g" + AllWords(",")}), -1},
        {"no week", EncodeLineRecordFromLines({"!ALM", "5", AllWords(",")}), -1},
        {"empty line 1", kStx + "01 A!ALM\r\n\r\n" + AllWords(",") + kEtx, -1},
        {"no line 2", EncodeLineRecordFromLines({"!ALM", "5,2100"}), -1},
        {"no !", EncodeLineRecordFromLines({"ALM", "5,2100", AllWords(",")}), -1},
        {"LF alone is no line end", EncodeLineRecordFromLines({"!ALM", "5,2100", AllWords(",")}, "\n"), -1},
        {"negative PRN", EncodeLineRecordFromLines({"!ALM", "-5,2100", AllWords(",")}), -1},
        {"PRN above 16 bits", EncodeLineRecordFromLines({"!ALM", "65537,2100", AllWords(",")}), -1},
        {"huge week", EncodeLineRecordFromLines({"!ALM", "5,99999999999999999999999", AllWords(",")}), -1},
        {"word above 32 bits",
         EncodeLineRecordFromLines({"!ALM", "5,2100", "100000000," + AllWords(",").substr(7)}), -1},
    });
}

TEST(CDecodeMVarGpsData, FixedColumnLayout)
{
    const std::string good = EncodeFixedColumnRecord(5, 2100, kWords);
    std::string missingWord = good;
    // Blanks out the six characters of the eighth word, leaving seven words.
    missingWord.replace(missingWord.rfind(HexWord(kWords[7])), 6, "      ");
    std::string letterInWord = good;
    // Puts a letter that is not hexadecimal at index 29 of the record.
    letterInWord[29] = 'x';
    std::string prnAt19 = good;
    // Moves the PRN one column to the left, where the decoder does not read it.
    prnAt19.replace(19, 2, "5 ");
    // Fixed columns accept words with leading zeros and lower-case digits. They reject a missing
    // word, a non-hexadecimal letter, a PRN out of its column, a record cut short and a PRN too
    // large to read.
    ExpectRows({
        {"good", good, 4},
        {"words with leading zeros and lower case",
         kStx + "01#A" + std::string(16, ' ') + "5 2100   " + "00" + AllWords(" ") + kEtx, 4},
        {"missing word", missingWord, -1},
        {"letter in a word", letterInWord, -1},
        {"PRN before position 20 is not seen", prnAt19, -1},
        {"ends before position 29", good.substr(0, 29), -1},
        {"ends before position 20", good.substr(0, 12), -1},
        {"huge PRN", kStx + "01%A" + std::string(16, ' ') + "99999999999999999999 " + AllWords(" ") + kEtx,
         -1},
    });
}

// Each prefix is decoded from a heap block of exactly its size, so that the sanitizer sees any read
// past it; a prefix that stops before the last word cannot decode.
TEST(CDecodeMVarGpsData, NeverReadsPastTheGivenLength)
{
    for (const std::string& record :
         {EncodeFixedColumnRecord(5, 2100, kWords), EncodeLineRecord(5, 2100, kWords)}) {
        // Any prefix that ends at or before the start of the eighth word lacks a whole word, so it
        // must be rejected; longer prefixes are run only to see that nothing past them is read.
        const std::size_t lastWordStart = record.rfind(HexWord(kWords[7]));
        for (std::size_t length = 0; length <= record.size(); ++length) {
            const std::vector<char> cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
            CDecodeMVarGpsData decoder;
            GpsAlmanac almanac;
            const int slot = decoder.Decode(cut.data(), static_cast<unsigned>(length), &almanac);
            if (length <= lastWordStart) {
                EXPECT_EQ(slot, -1) << "length " << length;
            }
        }
    }
}

// The lines begin at the first '!', so "a,b" before it is not counted. A CR ends a line, with or
// without LFs after it, and empty lines are skipped. Text after the ETX is ignored.
TEST(CRecordLines, SplitsLinesAndFields)
{
    const std::string record =
        kStx + "01 A a,b\r!x\r\r\n\n1,,3\r\n\r\n\r\n\n,\rlast, line" + kEtx + "after\r";
    const CRecordLines lines(record.data(), record.size());
    ASSERT_EQ(lines.Count(), 4u);
    EXPECT_EQ(lines.Line(0).Count(), 1u);
    // Fields are numbered from 1, and a line without commas is one field.
    EXPECT_EQ(lines.Line(0).Field(1), "!x");
    ASSERT_EQ(lines.Line(1).Count(), 3u);
    EXPECT_EQ(lines.Line(1).Field(1), "1");
    // Two commas in a row give an empty field.
    EXPECT_EQ(lines.Line(1).Field(2), "");
    EXPECT_EQ(lines.Line(1).Field(3), "3");
    ASSERT_EQ(lines.Line(2).Count(), 2u);
    // Blanks inside a field are kept.
    EXPECT_EQ(lines.Line(3).Field(2), " line");

    const std::string noBang = kStx + "01 A a,b\r\n" + kEtx;
    // Without a '!' the record has no lines at all.
    EXPECT_EQ(CRecordLines(noBang.data(), noBang.size()).Count(), 0u);
}

} // namespace
