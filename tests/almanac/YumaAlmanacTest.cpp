// YUMA almanac texts: cutting into satellite blocks, decoding a block, the real 2022 file, and the
// import with its week handling.
#include "ImportTestSupport.h"
#include "almanac/AlmanacImport.h"
#include "almanac/CDecodeYumaGpsData.h"
#include "almanac/CYumaDataFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace ImportTestSupport;

namespace
{

const std::string kYumaFile = std::string(ZELT_TEST_DATA) + "/almanacs/yuma-week0149-2022-02-17.txt";
constexpr int kYumaFullWeek = 2197; // 149 after the April 2019 rollover
constexpr std::uint32_t kYumaToa = 405504;
constexpr int kYumaMissingPrn = 28;
constexpr int kYumaUnhealthyPrn = 11;

// PRN 11 of the 2022 file as written, its labels padded as the file pads them.
struct YumaLine {
    const char* label;
    const char* value;
};
const YumaLine kPrn11[] = {
    {"ID:                         ", "11"},
    {"Health:                     ", "063"},
    {"Eccentricity:               ", "0.2684593201E-003"},
    {"Time of Applicability(s):  ", "405504.0000"},
    {"Orbital Inclination(rad):   ", "0.9618263272"},
    {"Rate of Right Ascen(r/s):  ", "-0.8126052768E-008"},
    {"SQRT(A)  (m 1/2):           ", "5153.720215"},
    {"Right Ascen at Week(rad):  ", "-0.1868874710E+001"},
    {"Argument of Perigee(rad):   ", "2.871546122"},
    {"Mean Anom(rad):            ", "-0.6534173925E+000"},
    {"Af0(s):                    ", "-0.8583068848E-004"},
    {"Af1(s/s):                  ", "0.1091393642E-010"},
    {"week:                        ", "149"},
};
constexpr std::size_t kIdLine = 0;
constexpr std::size_t kHealthLine = 1;
constexpr std::size_t kToaLine = 3;
constexpr std::size_t kSqrtALine = 6;
constexpr std::size_t kWeekLine = 12;

const char* const kBanner = "******** Week 149 almanac for PRN-11 ********";

// The block with line `replace` given `value` instead (nullptr drops the line), ended by an empty line.
std::string YumaBlock(const std::string& eol = "\n", std::size_t replace = SIZE_MAX, const char* value = "")
{
    std::string text = std::string(kBanner) + eol;
    for (std::size_t i = 0; i < std::size(kPrn11); ++i) {
        if (i == replace && value == nullptr)
            continue;
        text += std::string(kPrn11[i].label) + (i == replace ? value : kPrn11[i].value) + eol;
    }
    return text + eol;
}

std::string YumaBlockWithPrn(int prn)
{
    return YumaBlock("\n", kIdLine, std::to_string(prn).c_str());
}

int Decode(const std::string& record, GpsAlmanac& almanac)
{
    return CDecodeYumaGpsData().Decode(record.data(), static_cast<unsigned>(record.size()), &almanac);
}

ImportResult ImportYumaText(const std::string& text, const WeekRolloverSettings& rollover = {})
{
    return ImportText<CYumaDataFile, CDecodeYumaGpsData>(text, ImportType::Yuma, rollover);
}

} // namespace

TEST(CDecodeYumaGpsData, TakesRadiansAndTheFullInclinationAsWritten)
{
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        GpsAlmanac a;
        a.valid = 7;
        ASSERT_EQ(Decode(YumaBlock(eol), a), 10);
        EXPECT_EQ(a.valid, 1);
        EXPECT_EQ(a.health, 63) << "a three-digit health is decimal, not octal";
        EXPECT_EQ(a.eccentricity, 0.2684593201E-003);
        EXPECT_EQ(a.toa, kYumaToa);
        EXPECT_EQ(a.inclination, 0.9618263272);
        EXPECT_EQ(a.rateRightAscension, -0.8126052768E-008);
        EXPECT_EQ(a.semiMajorAxis, 5153.720215 * 5153.720215);
        EXPECT_EQ(a.rightAscension, -0.1868874710E+001);
        EXPECT_EQ(a.argPerigee, 2.871546122);
        EXPECT_EQ(a.meanAnomaly, -0.6534173925E+000);
        EXPECT_EQ(a.af0, -0.8583068848E-004);
        EXPECT_EQ(a.af1, 0.1091393642E-010);
        EXPECT_EQ(a.week, 149) << "the decoder keeps the file's week; the import resolves it";
    }
}

TEST(CDecodeYumaGpsData, LabelsAreFoundInAnyOrderCaseAndSpacing)
{
    std::string text = "id: 11\nWEEK: 149\n";
    for (std::size_t i = 0; i < std::size(kPrn11); ++i) {
        if (i != kIdLine && i != kWeekLine)
            text += std::string("  ") + kPrn11[i].label + "\t" + kPrn11[i].value + "\r\n";
    }
    text += "a line of its own without a colon\nComment: not a field\n";
    GpsAlmanac a;
    ASSERT_EQ(Decode(text, a), 10);
    EXPECT_EQ(a.week, 149);
    EXPECT_EQ(a.health, 63);
}

TEST(CDecodeYumaGpsData, DamagedBlocksDoNotDecode)
{
    struct Row {
        const char* name;
        std::string record;
    };
    const Row rows[] = {
        {"empty", ""},
        {"banner only", std::string(kBanner) + "\n\n"},
        {"no ID", YumaBlock("\n", kIdLine, nullptr)},
        {"no health", YumaBlock("\n", kHealthLine, nullptr)},
        {"no week", YumaBlock("\n", kWeekLine, nullptr)},
        {"no square root of A", YumaBlock("\n", kSqrtALine, nullptr)},
        {"ID 0", YumaBlock("\n", kIdLine, "0")},
        {"negative ID", YumaBlock("\n", kIdLine, "-3")},
        {"ID beyond int", YumaBlock("\n", kIdLine, "4294967295")},
        {"ID with text", YumaBlock("\n", kIdLine, "11 (SVN 46)")},
        {"health beyond 16 bits", YumaBlock("\n", kHealthLine, "70000")},
        {"empty value", YumaBlock("\n", kSqrtALine, "")},
        {"two numbers", YumaBlock("\n", kSqrtALine, "5153.7 12")},
        {"comma decimal", YumaBlock("\n", kSqrtALine, "5153,720215")},
        {"out of range", YumaBlock("\n", kSqrtALine, "1e999")},
        {"toa of a second week", YumaBlock("\n", kToaLine, "604800.0")},
        {"negative toa", YumaBlock("\n", kToaLine, "-1")},
        {"a field twice", YumaBlock() + "Health: 000\n"},
        {"two satellites run together", YumaBlock().substr(0, YumaBlock().size() - 1) + YumaBlock()},
    };
    for (const Row& row : rows) {
        GpsAlmanac a;
        a.valid = 1;
        EXPECT_EQ(Decode(row.record, a), -1) << row.name;
        EXPECT_EQ(a.valid, 0) << row.name;
    }
}

TEST(CDecodeYumaGpsData, ReadsNothingBeyondTheRecordLength)
{
    // The week line is the last: cut into it, the block lacks a usable week.
    const std::string text = YumaBlock();
    const std::size_t weekValueEnd = text.rfind("149") + 3;
    GpsAlmanac a;
    EXPECT_EQ(CDecodeYumaGpsData().Decode(text.data(), static_cast<unsigned>(weekValueEnd), &a), 10);
    EXPECT_EQ(a.week, 149);
    EXPECT_EQ(CDecodeYumaGpsData().Decode(text.data(), static_cast<unsigned>(weekValueEnd - 1), &a), 10);
    EXPECT_EQ(a.week, 14);
    EXPECT_EQ(CDecodeYumaGpsData().Decode(text.data(), static_cast<unsigned>(text.rfind("149")), &a), -1);
}

TEST(CYumaDataFile, EveryBlockIsASatelliteBlock)
{
    const std::string text = YumaBlockWithPrn(3) + YumaBlockWithPrn(4) + YumaBlockWithPrn(5);
    const auto bytes = Bytes(text);
    CYumaDataFile reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    std::vector<char> out(kRecordBufferSize);
    std::vector<int> types;
    unsigned length = 0;
    for (int type; (type = reader.ReadRecord(out.data(), &length)) != kRecordEnd;)
        types.push_back(type);
    // The file ends with an empty line, which leaves an empty last block.
    EXPECT_EQ(types, std::vector<int>(4, kRecordAlmanac));
    EXPECT_EQ(reader.GetPosition(), text.size());
}

TEST(ImportYuma, KeepsTheFirstBlockAndResolvesEachWeek)
{
    // No header block: the first satellite counts. The file's week 149 lies after the April 2019
    // rollover under the default rule.
    const ImportResult result =
        ImportYumaText(YumaBlockWithPrn(1) + YumaBlockWithPrn(2) + YumaBlockWithPrn(33));
    EXPECT_EQ(result.count, 2);
    for (int slot : {0, 1}) {
        EXPECT_EQ(result.set.slots[slot].valid, 1);
        EXPECT_EQ(result.set.slots[slot].week, kYumaFullWeek);
        EXPECT_EQ(result.set.slots[slot].toa, kYumaToa);
    }
}

TEST(ImportYuma, ALaterBlockOfAPrnReplacesTheEarlier)
{
    const std::string later = YumaBlock("\n", kHealthLine, "000");
    const ImportResult result = ImportYumaText(YumaBlock() + later);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(result.set.slots[10].health, 0);
}

TEST(ImportYuma, TheRealFileOfFebruary2022)
{
    for (const char* eol : {"", "\r\n", "\n"}) {
        SCOPED_TRACE(*eol == '\0' ? "as published" : eol[0] == '\r' ? "CR LF" : "LF");
        ScratchFolder folder;
        const std::string path =
            *eol == '\0' ? kYumaFile : folder.Write("yuma.txt", WithLineEnds(ReadWholeFile(kYumaFile), eol));
        RecordingProgress progress;
        const ImportResult result =
            ImportAlmanacFile(path, ImportType::Yuma, WeekRolloverSettings{}, progress);
        ASSERT_TRUE(result.errorText.empty()) << result.errorText;
        EXPECT_EQ(result.count, 31);
        for (int prn = 1; prn <= kSatelliteCount; ++prn) {
            const GpsAlmanac& a = result.set.slots[static_cast<std::size_t>(prn - 1)];
            ASSERT_EQ(a.valid, prn == kYumaMissingPrn ? 0 : 1) << "PRN " << prn;
            if (a.valid == 0)
                continue;
            EXPECT_EQ(a.week, kYumaFullWeek) << "PRN " << prn;
            EXPECT_EQ(a.toa, kYumaToa) << "PRN " << prn;
            EXPECT_EQ(a.health, prn == kYumaUnhealthyPrn ? 63 : 0) << "PRN " << prn;
            // Every GPS orbit: about 26 560 km, inclined about 55 degrees, nearly circular.
            EXPECT_NEAR(std::sqrt(a.semiMajorAxis), 5153.7, 0.5) << "PRN " << prn;
            EXPECT_NEAR(a.inclination, 0.96, 0.03) << "PRN " << prn;
            EXPECT_LT(a.eccentricity, 0.03) << "PRN " << prn;
        }
        EXPECT_EQ(progress.positions.back(), std::filesystem::file_size(path));
    }
}

// The two text formats are told apart by YUMA's "ID:" lines.
TEST(GuessImportType, TellsYumaFromSem)
{
    ScratchFolder folder;
    const std::string almanacs = std::string(ZELT_TEST_DATA) + "/almanacs/";
    const std::string yuma = ReadWholeFile(kYumaFile);
    const struct {
        const char* name;
        std::string bytes;
        ImportType type;
    } rows[] = {
        {"real YUMA", yuma, ImportType::Yuma},
        {"real YUMA, CR LF", WithLineEnds(yuma, "\r\n"), ImportType::Yuma},
        {"real SEM, LF", ReadWholeFile(almanacs + "sem-week0238-2023-10-29.txt"), ImportType::Sem},
        {"real SEM, CR LF", ReadWholeFile(almanacs + "sem-week0269-2024-06-03.txt"), ImportType::Sem},
        {"indented lower-case id", "  id: 3\n", ImportType::Yuma},
        {"ID in the middle of a line", "SVN ID: 3\n", ImportType::Sem},
        {"ID without a colon", "ID 3\n", ImportType::Sem},
        {"ID line after byte 1000", std::string(1000, ' ') + "\nID: 3\n", ImportType::Sem},
    };
    for (const auto& row : rows) {
        const std::string path = folder.Write("file", row.bytes);
        EXPECT_EQ(GuessImportType(path, ImportType::Zorvane), row.type) << row.name;
    }
}

// A 10-bit week is resolved by the profile's rule, then kept from lying more than four weeks after
// the computer's week.
TEST(ResolveAlmanacWeek, NeverDatesAnAlmanacInTheFuture)
{
    constexpr std::uint16_t kDecember2026 = 2448;
    const struct {
        const char* name;
        std::uint16_t week;
        WeekRolloverSettings settings;
        std::uint16_t resolved;
    } rows[] = {
        {"2014 file, clock unknown", 799, {1024, 2048, 0}, 2847},
        {"2014 file in 2026", 799, {1024, 2048, kDecember2026}, 1823},
        {"2022 file in 2026", 149, {1024, 2048, kDecember2026}, 2197},
        {"this week", 400, {1024, 2048, kDecember2026}, 2448},
        {"four weeks ahead", 404, {1024, 2048, kDecember2026}, 2452},
        {"five weeks ahead", 405, {1024, 2048, kDecember2026}, 2453 - 1024},
        {"a rule that adds two rollovers too many", 100, {1024, 4096, kDecember2026}, 2148},
        {"nothing earlier to go to", 900, {0, 0, 10}, 900},
        {"the old default rule in 2015", 843, {512, 1024, 1870}, 843},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolveAlmanacWeek(row.week, row.settings), row.resolved) << row.name;
}

TEST(ResolveAlmanacWeek, ImportsOfBothTextFormatsUseIt)
{
    constexpr std::uint16_t kDecember2026 = 2448;
    const WeekRolloverSettings now{.currentWeek = kDecember2026};
    const std::string sem2014 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0799-2014-12-15.al3";
    RecordingProgress progress;
    const ImportResult sem = ImportAlmanacFile(sem2014, ImportType::Sem, now, progress);
    ASSERT_EQ(sem.count, 31);
    EXPECT_EQ(sem.set.slots[0].week, 1823) << "not 2847, in 2034";

    // A YUMA week of 420 would be 2468 under the rule, 20 weeks ahead of the clock.
    const ImportResult yuma = ImportYumaText(YumaBlock("\n", kWeekLine, "420"), now);
    ASSERT_EQ(yuma.count, 1);
    EXPECT_EQ(yuma.set.slots[10].week, 2468 - 1024);
}
