/*
 * Tests of almanac import: GuessImportType telling the kind of a file from its bytes, and
 * ImportAlmanacFile reading SEM text, both Qrnt forms and Zorvane images into a GpsAlmanacSet
 * while it reports progress. SEM input is built from the text blocks of the shared test support,
 * Qrnt and Zorvane input from their test encoders or from raw bytes, and files are written into a
 * scratch folder. Results are checked through the valid slots of the set, the counts of found and
 * skipped records, and what the recording progress was told.
 */
#include "almanac/AlmanacImport.h"
#include "ImportTestSupport.h"
#include "QrntTestEncoder.h"
#include "ZorvaneTestEncoder.h"
#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CSemDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace ImportTestSupport;

namespace
{

// Concatenates the blocks in the given order; each block brings its own line endings.
std::string Sem(std::initializer_list<std::string> blocks)
{
    std::string text;
    for (const std::string& block : blocks)
        text += block;
    return text;
}

// Slot i holds PRN i + 1, so the PRNs come out ascending; the tests index slots as prn - 1 for the
// same reason.
std::vector<int> ValidPrns(const GpsAlmanacSet& set)
{
    std::vector<int> prns;
    for (std::size_t i = 0; i < set.slots.size(); ++i) {
        if (set.slots[i].valid != 0)
            prns.push_back(static_cast<int>(i) + 1);
    }
    return prns;
}

// Imports SEM text through the SEM file reader and decoder pair; the rollover settings default to
// value-initialised ones.
ImportResult ImportSemText(const std::string& text, const WeekRolloverSettings& rollover = {})
{
    return ImportText<CSemDataFile, CDecodeSemGpsData>(text, ImportType::Sem, rollover);
}

} // namespace

TEST(GuessImportType, TellsTheKindFromTheContent)
{
    ScratchFolder folder;
    // The spaces pad the text far enough for the rows that cut it at byte 999, 1000 and 2241.
    const std::string text = SemHeaderBlock() + SemSatelliteBlock(1) + std::string(2000, ' ');
    struct Row {
        const char* name;
        std::string bytes;
        ImportType type;
    };
    // The rows expect an ETX within the first 1000 bytes to give QrntAscii, a high byte there to
    // give QrntBinary even beside an ETX, nothing from byte 1000 on to count, and exactly 2240
    // bytes to give Zorvane whatever they hold; an empty file, 2239 and 2241 bytes give Sem.
    const Row rows[] = {
        {"sem", text, ImportType::Sem},
        {"empty", "", ImportType::Sem},
        {"etx", text.substr(0, 100) + '\x03' + text.substr(100), ImportType::QrntAscii},
        {"high byte", text.substr(0, 100) + '\x80' + text.substr(100), ImportType::QrntBinary},
        {"high byte and etx", "\x03\xFE" + text, ImportType::QrntBinary},
        {"etx at byte 999", text.substr(0, 999) + '\x03' + text.substr(999), ImportType::QrntAscii},
        {"etx at byte 1000", text.substr(0, 1000) + '\x03' + text.substr(1000), ImportType::Sem},
        {"high byte at byte 1000", text.substr(0, 1000) + '\xFF' + text.substr(1000), ImportType::Sem},
        {"2240 text bytes", text.substr(0, 2240), ImportType::Zorvane},
        {"2240 bytes with etx", '\x03' + text.substr(0, 2239), ImportType::Zorvane},
        {"2239 bytes", text.substr(0, 2239), ImportType::Sem},
        {"2241 bytes", text.substr(0, 2241), ImportType::Sem},
    };
    for (const Row& row : rows) {
        const std::string path = folder.Write("file", row.bytes);
        // Each row is guessed from two current types, so for a readable file the result must not
        // depend on the current one.
        for (const ImportType current : {ImportType::Zorvane, ImportType::Sem})
            EXPECT_EQ(GuessImportType(path, current), row.type) << row.name;
    }
}

// A full image (GPS and GLONASS parts) is known by a plausible GPS record; another file of its size
// is not taken for one.
TEST(GuessImportType, TellsAFullZorvaneImageByItsRecords)
{
    ScratchFolder folder;
    const auto image = ZorvaneTestEncoder::EncodeFile({ZorvaneTestEncoder::GoodRecord()});
    // The rows below depend on the encoded image having exactly the full-file size.
    ASSERT_EQ(image.size(), CZorvaneAlmanacFile::kFileSize);
    ZorvaneGpsRecord flagged = ZorvaneTestEncoder::GoodRecord();
    flagged.flag = kZorvaneFlagNotUsable;
    // A default record followed by one flagged not usable is still expected to be taken for an
    // image.
    const auto flaggedImage = ZorvaneTestEncoder::EncodeFile({ZorvaneGpsRecord{}, flagged});
    const std::string text = SemHeaderBlock() + SemSatelliteBlock(1) + std::string(3200, ' ');
    struct Row {
        const char* name;
        std::string bytes;
        ImportType type;
    };
    // One byte more than an image is no image, and its high bytes make it QrntBinary; same-sized
    // text or high bytes are read as Sem and QrntBinary.
    const Row rows[] = {
        {"full image", std::string(image.begin(), image.end()), ImportType::Zorvane},
        {"only a flagged record", std::string(flaggedImage.begin(), flaggedImage.end()), ImportType::Zorvane},
        {"image and one byte more", std::string(image.begin(), image.end()) + 'x', ImportType::QrntBinary},
        {"3200 text bytes", text.substr(0, 3200), ImportType::Sem},
        {"3200 high bytes", std::string(3200, '\xEE'), ImportType::QrntBinary},
    };
    for (const Row& row : rows) {
        // Every row has the same name and Sem as the current type, so only the bytes decide.
        const std::string path = folder.Write("a0001.alm", row.bytes);
        EXPECT_EQ(GuessImportType(path, ImportType::Sem), row.type) << row.name;
    }
}

TEST(GuessImportType, UnreadableFileKeepsTheCurrentType)
{
    ScratchFolder folder;
    for (const ImportType current : {ImportType::Zorvane, ImportType::QrntAscii, ImportType::QrntBinary}) {
        // Both a missing file and a folder (the empty name under the scratch folder) must return
        // the current type unchanged.
        EXPECT_EQ(GuessImportType(folder.Path("missing.txt").string(), current), current);
        EXPECT_EQ(GuessImportType(folder.Path("").string(), current), current);
    }
}

TEST(ImportAlmanacFile, ImportsASemFileWithProgress)
{
    ScratchFolder folder;
    // Week 238 in the header is expected to come out as 2286 under the default rollover, as in the
    // rollover table below.
    const std::string text =
        Sem({SemHeaderBlock(238, 61440), SemSatelliteBlock(5), SemSatelliteBlock(2), SemSatelliteBlock(9)});
    const std::string path = folder.Write("almanac.txt", text);
    RecordingProgress progress;
    const ImportResult result = ImportAlmanacFile(path, ImportType::Sem, {}, progress);

    EXPECT_TRUE(result.errorText.empty());
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{2, 5, 9}));
    for (int prn : {2, 5, 9}) {
        EXPECT_EQ(result.set.slots[prn - 1].week, 2286) << prn;
        EXPECT_EQ(result.set.slots[prn - 1].toa, 61440u) << prn;
    }
    EXPECT_EQ(progress.titles, (std::vector<std::string>{"Importing " + path + " ..."}));
    // One range is set, the size of the file, and the positions run from 0 to that size without
    // going back.
    EXPECT_EQ(progress.ranges, (std::vector<std::uint64_t>{text.size()}));
    // The count text is given once before any satellite and again after each found one.
    EXPECT_EQ(progress.countTexts, (std::vector<std::string>{"0 Almanacs found", "1 Almanacs found",
                                                             "2 Almanacs found", "3 Almanacs found"}));
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.front(), 0u);
    EXPECT_EQ(progress.positions.back(), text.size());
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    // Header, three satellites and the empty block behind the last empty line, plus the start.
    EXPECT_EQ(progress.positions.size(), 6u);
}

TEST(ImportAlmanacFile, LaterRecordForAPrnReplacesTheEarlierWithoutCountingIt)
{
    const ImportResult result =
        ImportSemText(Sem({SemHeaderBlock(), SemSatelliteBlock(4), SemSatelliteLines("4", "63") + "\r\n",
                           SemSatelliteBlock(6)}));
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{4, 6}));
    EXPECT_EQ(result.set.slots[3].health, 63);
}

TEST(ImportAlmanacFile, DropsPrnsOutsideOneToThirtyTwo)
{
    // PRNs 0 and 33 are dropped without being counted; 32 and 1 are kept.
    const ImportResult result =
        ImportSemText(Sem({SemHeaderBlock(), SemSatelliteBlock(0), SemSatelliteBlock(33),
                           SemSatelliteBlock(32), SemSatelliteBlock(1)}));
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{1, 32}));
}

TEST(ImportAlmanacFile, SkipsRecordsThatPlaceNoSatellite)
{
    const std::string orbitLine = " 5.15369091796875E+03 -1.86138391494751E-01 -4.21628355979919E-01\r\n";
    std::string eccentric = SemSatelliteBlock(3);
    // 21 is the length of the field replaced; the eccentricity becomes 1.5.
    eccentric.replace(eccentric.find(" 1.61390304565430E-02"), 21, " 1.5");
    std::string notANumber = SemSatelliteBlock(3);
    notANumber.replace(notANumber.find("-9.38085436820984E-01"), 21, "nan");
    std::string noOrbit = SemSatelliteBlock(7);
    // Replaces the first field of the orbit line with zero.
    noOrbit.replace(noOrbit.find(orbitLine), 21, " 0.0");
    const ImportResult result =
        ImportSemText(Sem({SemHeaderBlock(), SemSatelliteBlock(3), eccentric, notANumber, noOrbit}));
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{3}));
    // The eccentricity of the first PRN 3 block shows that the later, unusable PRN 3 records
    // replaced nothing.
    EXPECT_DOUBLE_EQ(result.set.slots[2].eccentricity, 1.61390304565430E-02);
}

TEST(ImportAlmanacFile, FirstBlockIsTheHeaderWhateverItHolds)
{
    const ImportResult result =
        ImportSemText(Sem({SemSatelliteBlock(1), SemSatelliteBlock(2), SemSatelliteBlock(3)}));
    // No header could be read, so the satellites have no date and are skipped.
    EXPECT_EQ(result.count, 0);
    // The first satellite block is spent as the header, so only two satellites are skipped.
    EXPECT_EQ(result.skipped, 2);
    // The damage offset lies at the end of the first block, where the first skipped record starts.
    EXPECT_EQ(result.damageOffset, SemSatelliteBlock(1).size());
}

TEST(ImportAlmanacFile, AppliesTheWeekRolloverToTheSemHeader)
{
    struct Row {
        unsigned week;
        WeekRolloverSettings rollover;
        int expected;
    };
    // Under default settings weeks 238 and 1023 are expected to grow by 2048, while 1024, 2286 and
    // 3072 stay as they are; the other settings move 400 to 1424 but keep 512, and move 799 to
    // 1823.
    const Row rows[] = {
        {400, {512, 1024}, 1424}, {512, {512, 1024}, 512},   {238, {}, 2286},  {1023, {}, 3071},
        {1024, {}, 1024},         {799, {1024, 1024}, 1823}, {2286, {}, 2286}, {3072, {}, 3072},
    };
    for (const Row& row : rows) {
        const ImportResult result =
            ImportSemText(Sem({SemHeaderBlock(row.week, 147456), SemSatelliteBlock(8)}), row.rollover);
        ASSERT_EQ(result.count, 1);
        EXPECT_EQ(result.set.slots[7].week, row.expected) << row.week;
        EXPECT_EQ(result.set.slots[7].toa, 147456u);
    }
}

// A header no almanac can have leaves its satellites without a date: each is skipped.
TEST(ImportAlmanacFile, SkipsTheSatellitesOfAnImplausibleSemHeader)
{
    struct Row {
        unsigned long week;
        unsigned long toa;
    } rows[] = {{4294967295, 147456}, {3073, 147456}, {238, 604800}, {238, 4294967295}, {65535, 4294967295}};
    for (const Row& row : rows) {
        const std::string header =
            "2 CURRENT.ALM\r\n" + std::to_string(row.week) + " " + std::to_string(row.toa) + "\r\n\r\n";
        const ImportResult result = ImportSemText(Sem({header, SemSatelliteBlock(8), SemSatelliteBlock(9)}));
        EXPECT_EQ(result.count, 0) << row.week << " " << row.toa;
        EXPECT_EQ(result.skipped, 2) << row.week << " " << row.toa;
    }
}

TEST(ImportAlmanacFile, AbortKeepsTheAlmanacsFoundSoFar)
{
    ScratchFolder folder;
    const std::string path = folder.Write("almanac.txt", Sem({SemHeaderBlock(), SemSatelliteBlock(1),
                                                              SemSatelliteBlock(2), SemSatelliteBlock(3)}));
    // The fourth check comes after the header and two satellites.
    RecordingProgress progress(4);
    const ImportResult result = ImportAlmanacFile(path, ImportType::Sem, {}, progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{1, 2}));
    // The import stops at the fourth check, so no further check is made.
    EXPECT_EQ(progress.checks, 4);
}

TEST(ImportAlmanacFile, FileThatCannotBeOpenedGivesTheErrorText)
{
    ScratchFolder folder;
    const std::string path = folder.Path("gone.txt").string();
    // For every type a missing file yields the same message before any title or check, so progress
    // never starts.
    for (const ImportType type :
         {ImportType::Sem, ImportType::QrntAscii, ImportType::QrntBinary, ImportType::Zorvane}) {
        RecordingProgress progress;
        const ImportResult result = ImportAlmanacFile(path, type, {}, progress);
        EXPECT_EQ(result.errorText, path + " was not found.");
        EXPECT_EQ(result.count, 0);
        EXPECT_TRUE(progress.titles.empty());
        EXPECT_EQ(progress.checks, 0);
    }
    RecordingProgress progress;
    const std::string folderPath = folder.Path("").string();
    // A folder gets its own message rather than "was not found."
    EXPECT_EQ(ImportAlmanacFile(folderPath, ImportType::Sem, {}, progress).errorText,
              folderPath + " is a folder, not a file.");
}

TEST(ImportAlmanacFile, FileWithoutAlmanacFindsNothing)
{
    ScratchFolder folder;
    for (const std::string& text :
         {std::string(), SemHeaderBlock(), std::string("31  CURRENT.ALM\n 238 61440\n")}) {
        RecordingProgress progress;
        const ImportResult result =
            ImportAlmanacFile(folder.Write("a.txt", text), ImportType::Sem, {}, progress);
        EXPECT_EQ(result.count, 0);
        EXPECT_TRUE(result.errorText.empty());
        EXPECT_EQ(ValidPrns(result.set), std::vector<int>{});
    }
}

TEST(ImportAlmanacFile, ReadsQrntFilesThroughTheirReaders)
{
    ScratchFolder folder;
    QrntTestEncoder::Orbit orbit;
    orbit.eccentricity = 0.01;
    orbit.inclinationSemicircles = 0.31;
    orbit.sqrtA = 5153.6;
    const AlmanacWords words = QrntTestEncoder::EncodeWords(orbit);

    // Two binary frames, PRN 3 in week 2200 and PRN 30 in week 2201, each keep their own week.
    QrntTestEncoder::Bytes binary = QrntTestEncoder::EncodeAlmanacFrame(3, 2200, words);
    QrntTestEncoder::Append(binary, QrntTestEncoder::EncodeAlmanacFrame(30, 2201, words));
    RecordingProgress binaryProgress;
    const ImportResult fromBinary =
        ImportAlmanacFile(folder.Write("a.bin", std::string(binary.begin(), binary.end())),
                          ImportType::QrntBinary, {}, binaryProgress);
    EXPECT_EQ(ValidPrns(fromBinary.set), (std::vector<int>{3, 30}));
    EXPECT_EQ(fromBinary.set.slots[29].week, 2201);

    // A record of kind 5 that would parse as a SEM header is no header in an ASCII file.
    const std::string ascii = std::string{QrntTestEncoder::kStx} + "01 L\r\n 100 5000\r\n" +
                              QrntTestEncoder::kEtx + QrntTestEncoder::EncodeLineRecord(4, 2202, words) +
                              "\r\n";
    RecordingProgress asciiProgress;
    const ImportResult fromAscii =
        ImportAlmanacFile(folder.Write("a.raw", ascii), ImportType::QrntAscii, {}, asciiProgress);
    // Only the line record's PRN 4 is found, with the week and time of almanac it was encoded
    // with.
    EXPECT_EQ(ValidPrns(fromAscii.set), (std::vector<int>{4}));
    EXPECT_EQ(fromAscii.set.slots[3].week, 2202);
    EXPECT_EQ(fromAscii.set.slots[3].toa, orbit.toa);
}

TEST(ImportAlmanacFile, ImportsAZorvaneFileInOnePiece)
{
    ScratchFolder folder;
    // Record i: sqrtA 5153.6 and an inclination of 0.3 semicircles make it usable; the rest zero.
    std::vector<std::uint8_t> file(2240, 0);
    // Writes `value` big-endian into `bytes` bytes at offset `at`.
    auto put = [&](std::size_t at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
    };
    for (std::size_t prnIndex : {0u, 6u, 31u}) {
        // Records lie 70 bytes apart, indexed by PRN - 1.
        const std::size_t record = prnIndex * 70;
        put(record + 8, std::bit_cast<std::uint32_t>(0.3f), 4);
        put(record + 18, std::bit_cast<std::uint64_t>(5153.6), 8);
        put(record + 62, 1290, 2);
    }
    // PRN 32 passes the checks but its clock drift places no satellite.
    put(31 * 70 + 54, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()), 4);
    RecordingProgress progress;
    const ImportResult result = ImportAlmanacFile(
        folder.Write("a0001.alm", std::string(file.begin(), file.end())), ImportType::Zorvane, {}, progress);
    // PRN 32 is dropped without being counted.
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(ValidPrns(result.set), (std::vector<int>{1, 7}));
    EXPECT_EQ(result.set.slots[6].week, 1280); // low byte 0 is ten weeks before 0x50A

    // A file one byte short of the image size gives no error and no almanac.
    const ImportResult shortFile =
        ImportAlmanacFile(folder.Write("a0002.alm", std::string(file.begin(), file.end() - 1)),
                          ImportType::Zorvane, {}, progress);
    EXPECT_EQ(shortFile.count, 0);
    EXPECT_TRUE(shortFile.errorText.empty());
    // The progress object served both imports, so neither Zorvane import set a title.
    EXPECT_TRUE(progress.titles.empty());
}
