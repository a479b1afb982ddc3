/*
 * Checks CSemDataFile, which cuts an in-memory SEM almanac into blocks that end at empty lines,
 * and the decoders CDecodeSemGpsData and ParseSemHeader that read those blocks. CutBlocks drives a
 * reader from OpenMemory through ReadRecord calls until kRecordEnd. For each block it keeps the
 * type, the text and the reader's position after that block. ExpectTypesAndPositions then requires
 * the header first and positions that add up the bytes handed out. CutAtCrLfBlankLines is the
 * reference cut for CR LF text. The decoding tests pass one block's text with its length and check
 * the returned slot, the converted fields and the 16-bit health.
 */
#include "almanac/CSemDataFile.h"
#include "ImportTestSupport.h"
#include "almanac/CDecodeSemGpsData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace ImportTestSupport;

namespace
{

struct Block {
    int type;
    std::string text;
    std::uint64_t positionAfter;
};

// Reads `bytes` with a fresh reader into a kRecordBufferSize buffer until kRecordEnd, then stores
// the reader's dropped-text count in *dropped when one is given; an empty result means the very
// first call ended.
std::vector<Block> CutBlocks(const std::vector<std::uint8_t>& bytes, DroppedText* dropped = nullptr)
{
    CSemDataFile reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    EXPECT_EQ(reader.GetPosition(), 0u);
    std::vector<char> out(kRecordBufferSize);
    std::vector<Block> blocks;
    // A bound far above any block count these tests make, so a reader that never ends fails.
    for (std::size_t guard = 0; guard <= bytes.size() + 2; ++guard) {
        // Preset to a value no call should leave behind, so an end result that does not write 0
        // into length fails below.
        unsigned length = 12345;
        const int type = reader.ReadRecord(out.data(), &length);
        if (type == kRecordEnd) {
            EXPECT_EQ(length, 0u);
            if (dropped != nullptr)
                *dropped = reader.Dropped();
            return blocks;
        }
        // The NUL checked next sits at out[length], so a block may hold at most kRecordBufferSize
        // - 1 bytes.
        EXPECT_LT(length, kRecordBufferSize);
        EXPECT_EQ(out[length], '\0');
        blocks.push_back({type, std::string(out.data(), length), reader.GetPosition()});
    }
    ADD_FAILURE() << "the reader did not end";
    return blocks;
}

std::vector<Block> CutBlocks(const std::string& text, DroppedText* dropped = nullptr)
{
    return CutBlocks(Bytes(text), dropped);
}

// The cutting of a CR LF file as the format defines it: up to and including each "\r\n\r\n", then
// the rest (possibly empty).
std::vector<std::string> CutAtCrLfBlankLines(const std::string& text)
{
    std::vector<std::string> blocks;
    std::size_t start = 0;
    // Each separator stays with the block before it and the search resumes past its four bytes: in
    // "a\r\n\r\nb" the first find is at 1, giving "a\r\n\r\n", and the search restarts at 5.
    for (std::size_t end; (end = text.find("\r\n\r\n", start)) != std::string::npos; start = end + 4)
        blocks.push_back(text.substr(start, end + 4 - start));
    // The rest after the last separator: "b" in that example, or empty when the text ends with a
    // separator, matching the reader's empty last block.
    blocks.push_back(text.substr(start));
    return blocks;
}

std::vector<std::string> Texts(const std::vector<Block>& blocks)
{
    std::vector<std::string> texts;
    for (const Block& block : blocks)
        texts.push_back(block.text);
    return texts;
}

// Header first, every later block an almanac block; each position is the bytes handed out so far.
void ExpectTypesAndPositions(const std::vector<Block>& blocks)
{
    std::uint64_t handedOut = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].type, i == 0 ? kRecordHeader : kRecordAlmanac) << "block " << i;
        handedOut += blocks[i].text.size();
        EXPECT_EQ(blocks[i].positionAfter, handedOut) << "block " << i;
    }
}

std::string ManySatellites(int count, const std::string& eol)
{
    // Header for week 238 and toa 61440, then `count` satellite blocks whose PRNs cycle through 1
    // to 32, so i = 32 gives PRN 1 again.
    std::string text = SemHeaderBlock(238, 61440, eol);
    for (int i = 0; i < count; ++i)
        text += SemSatelliteBlock(i % 32 + 1, eol);
    return text;
}

} // namespace

TEST(CSemDataFile, CutsAFileAtItsEmptyLines)
{
    const std::string header = SemHeaderBlock();
    const std::string first = SemSatelliteBlock(1);
    const std::string second = SemSatelliteBlock(2);
    const std::vector<Block> blocks = CutBlocks(header + first + second);
    // A file that ends with an empty line leaves an empty last block.
    EXPECT_EQ(Texts(blocks), (std::vector<std::string>{header, first, second, ""}));
    ExpectTypesAndPositions(blocks);
}

TEST(CSemDataFile, CrLfFilesAreCutExactlyAtCrLfCrLf)
{
    // The second text adds a lone CR, a line holding only a space and a CR before CR LF; none of
    // these forms "\r\n\r\n", so everything from "1" on stays one final block.
    for (const std::string& text :
         {ManySatellites(300, "\r\n"), ManySatellites(3, "\r\n") + "1\r\n\r2\r\n \r\n3\r\n\r\r\n4"}) {
        const std::vector<Block> blocks = CutBlocks(text);
        EXPECT_EQ(Texts(blocks), CutAtCrLfBlankLines(text));
        ExpectTypesAndPositions(blocks);
    }
}

TEST(CSemDataFile, LastBlockNeedsNoEmptyLine)
{
    const std::string header = SemHeaderBlock();
    // The data ends in text with no line end, so that text closes the last block and no empty
    // block follows.
    const std::string last = SemSatelliteLines("7") + "trailing text without line end";
    EXPECT_EQ(Texts(CutBlocks(header + last)), (std::vector<std::string>{header, last}));
}

TEST(CSemDataFile, AcceptsLfAndMixedLineEnds)
{
    // An empty line is a line end, LF or CR LF, directly followed by another. "A\r\n\n" and
    // "B\n\r\n" are cut. "D\n \nE" is not, because that line holds a space, and "\n\r\r\n" is not,
    // because a CR stands before its CR LF.
    const std::vector<Block> blocks =
        CutBlocks(std::string("H1\nH2\n\nA\r\n\nB\n\r\nC\r\n\r\nD\n \nE\n\r\r\nF"));
    EXPECT_EQ(Texts(blocks), (std::vector<std::string>{"H1\nH2\n\n", "A\r\n\n", "B\n\r\n", "C\r\n\r\n",
                                                       "D\n \nE\n\r\r\nF"}));
    ExpectTypesAndPositions(blocks);
}

TEST(CSemDataFile, LfOnlyFileGivesTheSameBlocksAsItsCrLfForm)
{
    const std::string crLf = ManySatellites(300, "\r\n");
    // Every CR LF turned into LF must give the same blocks, each one its CR LF counterpart with LF
    // line ends.
    const std::vector<Block> blocks = CutBlocks(WithLineEnds(crLf, "\n"));
    const std::vector<std::string> expected = CutAtCrLfBlankLines(crLf);
    ASSERT_EQ(blocks.size(), expected.size());
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i].text, WithLineEnds(expected[i], "\n")) << "block " << i;
    ExpectTypesAndPositions(blocks);
}

// The first buffer load ends at byte 32767; an empty line that straddles it is found after the refill.
class CSemDataFileLoadBoundary : public ::testing::TestWithParam<std::tuple<int, const char*>>
{
};

TEST_P(CSemDataFileLoadBoundary, FindsAnEmptyLineSplitByARefill)
{
    const auto [straddle, eol] = GetParam();
    const std::string header = SemHeaderBlock(238, 61440, eol);
    const std::string lineEnd = eol;
    // The empty line starts `straddle` bytes before the end of the first load.
    const std::size_t blankLineStart = kRecordBufferSize - 1 - static_cast<std::size_t>(straddle);
    std::string second = "12" + lineEnd;
    // Pads with x so that header plus second reaches blankLineStart exactly; the header and the
    // "12" line must be shorter than that.
    second += std::string(blankLineStart - header.size() - second.size(), 'x');
    second += lineEnd + lineEnd;
    const std::string third = SemSatelliteBlock(3, eol);
    EXPECT_EQ(Texts(CutBlocks(header + second + third)),
              (std::vector<std::string>{header, second, third, ""}));
}

INSTANTIATE_TEST_SUITE_P(Straddles, CSemDataFileLoadBoundary,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values("\r\n", "\n")));

TEST(CSemDataFile, BlockLongerThanTheBufferEndsTheFile)
{
    const std::string header = SemHeaderBlock();
    const std::string text =
        header + std::string(kRecordBufferSize + 100, 'x') + "\r\n\r\n" + SemSatelliteBlock(1);
    const auto bytes = Bytes(text);
    CSemDataFile reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    std::vector<char> out(kRecordBufferSize);
    unsigned length = 0;
    // The header still comes out, but the oversized block ends reading, so the satellite block
    // behind it is never returned and further calls keep giving kRecordEnd with length 0.
    EXPECT_EQ(reader.ReadRecord(out.data(), &length), kRecordHeader);
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(reader.ReadRecord(out.data(), &length), kRecordEnd);
        EXPECT_EQ(length, 0u);
    }
}

// A NUL ends the text of its buffer load: the block it cuts goes with the rest of the load, counted
// by the block ends in it, and is never joined to the text of the next load.
TEST(CSemDataFile, NulByteDropsTheBlockItCutsAndTheRestOfItsLoad)
{
    const std::string header = SemHeaderBlock();
    DroppedText dropped;
    // The NUL follows "7\r\n" inside the first load, so that cut block and the rest of the load
    // are dropped; the empty lines ending satellite blocks 3 and 4 make the two counted records.
    const std::string atEnd = header + "7\r\n" + '\0' + SemSatelliteBlock(3) + SemSatelliteBlock(4);
    EXPECT_EQ(Texts(CutBlocks(atEnd, &dropped)), std::vector<std::string>{header});
    EXPECT_EQ(dropped.records, 2);
    EXPECT_EQ(dropped.offset, header.size());

    // The second load starts inside a junk block, whose tail reaches the reader as a block of its own.
    const std::string cut = header + "7\r\n" + '\0';
    const std::string junk = "junk\r\nmore junk\r\n\r\n";
    std::string text = cut;
    while (text.size() < kRecordBufferSize + 100)
        text += junk;
    text += SemSatelliteBlock(5);
    const std::size_t firstLoad = kRecordBufferSize - 1;
    // How far the junk copy that spans the load end reaches into the first load. Junk is 19 bytes,
    // so if 100 bytes followed `cut` in the first load this would be 100 % 19 = 5, with 100 / 19 =
    // 5 block ends dropped.
    const std::size_t straddled = (firstLoad - cut.size()) % junk.size();
    ASSERT_NE(straddled, 0u) << "the test needs a block across the loads";
    const std::vector<Block> blocks = CutBlocks(text, &dropped);
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].text, header);
    // The second load begins mid-block, so the tail of that copy (junk.substr(5) in the example)
    // comes out on its own, never joined to the text before the NUL.
    EXPECT_EQ(blocks[1].text, junk.substr(straddled));
    EXPECT_EQ(blocks[blocks.size() - 2].text, SemSatelliteBlock(5));
    // Positions count dropped bytes too, so the last position equals the whole text size.
    EXPECT_EQ(blocks.back().positionAfter, text.size());
    EXPECT_EQ(dropped.offset, header.size());
    // The cut block ends where the first junk block ends.
    EXPECT_EQ(dropped.records, static_cast<long>((firstLoad - cut.size()) / junk.size()));
}

TEST(CSemDataFile, FileOfNulBytesHasNoBlock)
{
    // No load of NUL bytes holds a block end, so nothing is counted as dropped.
    const std::vector<std::uint8_t> zeros(3 * kRecordBufferSize + 5, 0);
    DroppedText dropped;
    EXPECT_TRUE(CutBlocks(zeros, &dropped).empty());
    EXPECT_EQ(dropped.records, 0);
}

TEST(CSemDataFile, EmptyFileHasNoBlock)
{
    EXPECT_TRUE(CutBlocks(std::string()).empty());
}

// Decoding satellite blocks.

namespace
{

// Expected values multiply semicircles by this and are compared within EXPECT_DOUBLE_EQ's few
// units in the last place.
constexpr double kSemPi = 3.14159265358979;

// One decode case: a printable name, the record text, and the expected Decode result, the slot PRN
// - 1 or -1 for a refused record.
struct DecodeRow {
    const char* name;
    std::string record;
    int slot;
};

void PrintTo(const DecodeRow& row, std::ostream* os)
{
    *os << row.name;
}

// Every line, the last included, gets `eol`.
std::string Lines(std::initializer_list<const char*> lines, const char* eol = "\r\n")
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + eol;
    return text;
}

// Lines four to six of a satellite record; DecodesEveryFieldButWeekAndToa shows which field each
// number becomes.
const char* const kLine4 = " 1.61390304565430E-02  8.05091857910156E-03 -2.50292941927910E-09";
const char* const kLine5 = " 5.15369091796875E+03 -1.86138391494751E-01 -4.21628355979919E-01";
const char* const kLine6 = "-9.38085436820984E-01 -5.35964965820312E-04  3.63797880709171E-12";

} // namespace

class CDecodeSemGpsDataRows : public ::testing::TestWithParam<DecodeRow>
{
};

TEST_P(CDecodeSemGpsDataRows, GivesTheSlotOrFails)
{
    const DecodeRow& row = GetParam();
    GpsAlmanac almanac;
    // Preset to 1, so a refused record must clear it and an accepted one must leave it 1.
    almanac.valid = 1;
    EXPECT_EQ(
        CDecodeSemGpsData().Decode(row.record.data(), static_cast<unsigned>(row.record.size()), &almanac),
        row.slot);
    EXPECT_EQ(almanac.valid, row.slot >= 0 ? 1 : 0);
}

// Accepted PRNs give PRN - 1: 2 gives 1, 33 gives 32 and "+4" gives 3, and a record may end right
// after the health line. Refused are PRNs of 0 or below, too large for int or long, or not
// numbers. Also refused are records cut before the health line, a health line without its line
// end, short or non-numeric orbit lines, a double out of range and an empty line that shifts the
// numbers down.
INSTANTIATE_TEST_SUITE_P(
    Rows, CDecodeSemGpsDataRows,
    ::testing::Values(
        DecodeRow{"CrLf", SemSatelliteBlock(2), 1}, DecodeRow{"LfOnly", SemSatelliteBlock(2, "\n"), 1},
        DecodeRow{"NoConfigurationLine", Lines({"2", "61", "0", kLine4, kLine5, kLine6, "0"}), 1},
        DecodeRow{"Prn33", SemSatelliteBlock(33), 32},
        DecodeRow{"PlusSign", Lines({"+4", "61", "0", kLine4, kLine5, kLine6, "+0"}), 3},
        DecodeRow{"Prn0", SemSatelliteBlock(0), -1}, DecodeRow{"NegativePrn", SemSatelliteLines("-3"), -1},
        DecodeRow{"PrnBeyondInt", SemSatelliteLines("2147483649"), -1},
        DecodeRow{"PrnBeyondLong", SemSatelliteLines("99999999999999999999999"), -1},
        DecodeRow{"NoPrn", SemSatelliteLines("PRN"), -1}, DecodeRow{"OnlyLineOne", "2\r\n", -1},
        DecodeRow{"CutAfterLineTwo", "2\r\n61\r\n", -1},
        DecodeRow{"LineFourShort", Lines({"2", "61", "0", " 1.6E-02 8.0E-03", kLine5, kLine6, "0"}), -1},
        DecodeRow{"LineFiveText", Lines({"2", "61", "0", kLine4, "sqrtA RA w", kLine6, "0"}), -1},
        DecodeRow{"LineSixOutOfRange", Lines({"2", "61", "0", kLine4, kLine5, "1 1e999 0", "0"}), -1},
        DecodeRow{"NoHealth", Lines({"2", "61", "0", kLine4, kLine5, kLine6, ""}), -1},
        DecodeRow{"HealthBeyondInt", SemSatelliteLines("2", "99999999999"), -1},
        DecodeRow{"HealthLineWithoutEnd", Lines({"2", "61", "0", kLine4, kLine5, kLine6}) + "0", -1},
        DecodeRow{"NumbersOnTheNextLine", Lines({"2", "61", "0", "", kLine4, kLine5, kLine6, "0"}), -1},
        DecodeRow{"Empty", "", -1}),
    [](const ::testing::TestParamInfo<DecodeRow>& info) { return std::string(info.param.name); });

TEST(CDecodeSemGpsData, DecodesEveryFieldButWeekAndToa)
{
    const std::string record = SemSatelliteBlock(2);
    GpsAlmanac almanac;
    // Decode must leave these preset values alone; week and toa come from the header instead.
    almanac.week = 77;
    almanac.toa = 88;
    ASSERT_EQ(CDecodeSemGpsData().Decode(record.data(), static_cast<unsigned>(record.size()), &almanac), 1);
    EXPECT_DOUBLE_EQ(almanac.eccentricity, 1.61390304565430E-02);
    // The second number on line four is a semicircle offset added to 0.3 semicircles, so 8.05e-3
    // gives 0.30805 * pi, about 0.968 rad.
    EXPECT_DOUBLE_EQ(almanac.inclination, 8.05091857910156E-03 * kSemPi + 0.942477796076938);
    EXPECT_DOUBLE_EQ(almanac.rateRightAscension, -2.50292941927910E-09 * kSemPi);
    // Line five starts with the square root of the semi-major axis: 5153.69 squared is about
    // 2.656e7 m.
    EXPECT_DOUBLE_EQ(almanac.semiMajorAxis, 5.15369091796875E+03 * 5.15369091796875E+03);
    EXPECT_DOUBLE_EQ(almanac.rightAscension, -1.86138391494751E-01 * kSemPi);
    EXPECT_DOUBLE_EQ(almanac.argPerigee, -4.21628355979919E-01 * kSemPi);
    EXPECT_DOUBLE_EQ(almanac.meanAnomaly, -9.38085436820984E-01 * kSemPi);
    EXPECT_DOUBLE_EQ(almanac.af0, -5.35964965820312E-04);
    EXPECT_DOUBLE_EQ(almanac.af1, 3.63797880709171E-12);
    EXPECT_EQ(almanac.health, 0);
    EXPECT_EQ(almanac.week, 77);
    EXPECT_EQ(almanac.toa, 88u);
}

TEST(CDecodeSemGpsData, InclinationOffsetZeroGivesPointThreeSemicircles)
{
    const std::string record = Lines({"2", "61", "0", "0 0 0", kLine5, kLine6, "0"});
    GpsAlmanac almanac;
    ASSERT_EQ(CDecodeSemGpsData().Decode(record.data(), static_cast<unsigned>(record.size()), &almanac), 1);
    // With a zero offset the result is that constant bit for bit, hence EXPECT_EQ.
    EXPECT_EQ(almanac.inclination, 0.942477796076938);
}

TEST(CDecodeSemGpsData, HealthIsKeptInSixteenBits)
{
    // Health is kept modulo 65536: 70000 becomes 4464 and -1 becomes 65535.
    for (const auto& [text, health] : {std::pair{"63", 63}, {"70000", 70000 % 65536}, {"-1", 65535}}) {
        const std::string record = SemSatelliteLines("2", text);
        GpsAlmanac almanac;
        ASSERT_EQ(CDecodeSemGpsData().Decode(record.data(), static_cast<unsigned>(record.size()), &almanac),
                  1)
            << text;
        EXPECT_EQ(almanac.health, health) << text;
    }
}

TEST(CDecodeSemGpsData, ReadsNothingBeyondTheRecordLength)
{
    // The text goes on past the length: the health line's end lies outside the record.
    const std::string text = SemSatelliteBlock(2);
    const std::size_t healthEnd = text.find("\r\n9\r\n");
    GpsAlmanac almanac;
    // healthEnd is where the CR LF ending the health line starts. healthEnd + 2 keeps it whole and
    // decodes; dropping the LF or both bytes refuses the record, although the bytes follow in
    // memory.
    EXPECT_EQ(CDecodeSemGpsData().Decode(text.data(), static_cast<unsigned>(healthEnd + 2), &almanac), 1);
    EXPECT_EQ(CDecodeSemGpsData().Decode(text.data(), static_cast<unsigned>(healthEnd + 1), &almanac), -1);
    EXPECT_EQ(CDecodeSemGpsData().Decode(text.data(), static_cast<unsigned>(healthEnd), &almanac), -1);
}

struct HeaderRow {
    const char* text;
    bool parsed;
    unsigned week;
    unsigned long toa;
};

TEST(ParseSemHeader, ReadsWeekAndToaFromLineTwo)
{
    // Line two holds week and toa as two unsigned numbers, and line one is skipped whatever it
    // says. Refused rows: no line end after line two, no second line, the numbers on separate
    // lines, a minus sign, a week above 4294967295, and a word before the numbers.
    const HeaderRow rows[] = {
        {"31  CURRENT.ALM\r\n 238 61440\r\n\r\n", true, 238, 61440},
        {"31  CURRENT.ALM\n 799 147456\n\n", true, 799, 147456},
        {"x\r\n400 0\r\n", true, 400, 0},
        {"x\r\n4294967295 1\r\n", true, 4294967295u, 1},
        {"x\r\n 238 61440", false, 0, 0},
        {" 238 61440\r\n", false, 0, 0},
        {"x\r\n 238\r\n 61440\r\n", false, 0, 0},
        {"x\r\n -238 61440\r\n", false, 0, 0},
        {"x\r\n 4294967296 61440\r\n", false, 0, 0},
        {"x\r\nweek 238 61440\r\n", false, 0, 0},
    };
    for (const HeaderRow& row : rows) {
        const std::string text = row.text;
        unsigned week = 0;
        unsigned long toa = 0;
        EXPECT_EQ(ParseSemHeader(text.data(), static_cast<unsigned>(text.size()), &week, &toa), row.parsed)
            << text;
        if (row.parsed) {
            EXPECT_EQ(week, row.week) << text;
            EXPECT_EQ(toa, row.toa) << text;
        }
    }
}
