#include "almanac/GpsAlmanac.h"
#include "ImportTestSupport.h"
#include "almanac/AlmanacStoreFile.h"
#include "almanac/AlmanacWords.h"
#include "base/LittleEndian.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

using namespace ImportTestSupport;

namespace
{

GpsAlmanac Sample(int seed)
{
    GpsAlmanac a;
    a.valid = 1;
    a.semiMajorAxis = 26559710.0 + seed;
    a.argPerigee = 0.9 + 0.01 * seed;
    a.meanAnomaly = -2.1 - 0.01 * seed;
    a.eccentricity = 0.0098;
    a.inclination = 0.96 + seed * 1e-3;
    a.rightAscension = -1.2;
    a.rateRightAscension = -8.1e-9;
    a.af0 = 1.2e-4;
    a.af1 = -1.1e-11;
    a.toa = 405504u + static_cast<std::uint32_t>(seed);
    a.week = static_cast<std::uint16_t>(2286 + seed);
    a.health = static_cast<std::uint16_t>(seed);
    return a;
}

std::string SetImage(const GpsAlmanacSet& set)
{
    std::string image;
    for (const GpsAlmanac& a : set.slots) {
        const GpsAlmanacImage record = EncodeGpsAlmanac(a);
        image.append(record.begin(), record.end());
    }
    return image;
}

} // namespace

TEST(GpsAlmanac, ImageHoldsEachFieldAtItsOffset)
{
    const GpsAlmanac a = Sample(3);
    const GpsAlmanacImage image = EncodeGpsAlmanac(a);
    using namespace LittleEndian;
    const std::uint8_t* p = image.data();
    EXPECT_EQ(ReadU16(p + 0), 1);
    EXPECT_EQ(ReadF64(p + 2), a.semiMajorAxis);
    EXPECT_EQ(ReadF64(p + 10), a.argPerigee);
    EXPECT_EQ(ReadF64(p + 18), a.meanAnomaly);
    EXPECT_EQ(ReadF64(p + 26), a.eccentricity);
    EXPECT_EQ(ReadF64(p + 34), a.inclination);
    EXPECT_EQ(ReadF64(p + 42), a.rightAscension);
    EXPECT_EQ(ReadF64(p + 50), a.rateRightAscension);
    EXPECT_EQ(ReadF64(p + 58), a.af0);
    EXPECT_EQ(ReadF64(p + 66), a.af1);
    EXPECT_EQ(ReadU32(p + 74), 405507u);
    EXPECT_EQ(ReadU16(p + 78), 2289);
    EXPECT_EQ(ReadU16(p + 80), 3);
    // Little-endian whatever the machine: the week's low byte comes first.
    EXPECT_EQ(image[78], 2289 & 0xFF);
    EXPECT_EQ(DecodeGpsAlmanac(image.data()), a);
}

TEST(AlmanacStoreFile, RoundTripsAWholeSet)
{
    ScratchFolder folder;
    GpsAlmanacSet set;
    for (int i = 0; i < kSatelliteCount; i += 3)
        set.slots[static_cast<std::size_t>(i)] = Sample(i);
    const std::string path = folder.Path("almanac.dat").string();
    ASSERT_TRUE(WriteAlmanacStoreFile(path, set));
    EXPECT_EQ(std::filesystem::file_size(path), kGpsAlmanacSetImageSize);

    GpsAlmanacSet back;
    for (GpsAlmanac& a : back.slots)
        a = Sample(99);
    ASSERT_TRUE(ReadAlmanacStoreFile(path, back));
    EXPECT_EQ(back, set);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(AlmanacStoreFile, ShortFileFillsOnlyItsLeadingWholeRecords)
{
    ScratchFolder folder;
    GpsAlmanacSet written;
    for (int i = 0; i < kSatelliteCount; ++i)
        written.slots[static_cast<std::size_t>(i)] = Sample(i);
    const std::string image = SetImage(written);
    const std::string path = folder.Write("almanac.dat", image.substr(0, 3 * kGpsAlmanacImageSize + 40));

    GpsAlmanacSet set;
    for (GpsAlmanac& a : set.slots)
        a = Sample(77);
    ASSERT_TRUE(ReadAlmanacStoreFile(path, set));
    for (std::size_t i = 0; i < set.slots.size(); ++i)
        EXPECT_EQ(set.slots[i], i < 3 ? written.slots[i] : Sample(77)) << i;
}

TEST(AlmanacStoreFile, MissingFileLeavesTheSetAsItWas)
{
    ScratchFolder folder;
    GpsAlmanacSet set;
    set.slots[4] = Sample(4);
    const GpsAlmanacSet before = set;
    EXPECT_FALSE(ReadAlmanacStoreFile(folder.Path("almanac.dat").string(), set));
    EXPECT_EQ(set, before);
}

TEST(AlmanacStoreFile, SlotThatPlacesNoSatelliteIsReadAsEmpty)
{
    struct Row {
        const char* name;
        void (*spoil)(GpsAlmanac&);
    };
    const Row rows[] = {
        {"NaN anomaly", [](GpsAlmanac& a) { a.meanAnomaly = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite drift", [](GpsAlmanac& a) { a.af1 = std::numeric_limits<double>::infinity(); }},
        {"zero axis", [](GpsAlmanac& a) { a.semiMajorAxis = 0; }},
        {"negative axis", [](GpsAlmanac& a) { a.semiMajorAxis = -26559710.0; }},
        {"eccentricity 1", [](GpsAlmanac& a) { a.eccentricity = 1; }},
        {"negative eccentricity", [](GpsAlmanac& a) { a.eccentricity = -0.01; }},
    };
    ScratchFolder folder;
    for (const Row& row : rows) {
        GpsAlmanacSet set;
        set.slots[0] = Sample(0);
        set.slots[1] = Sample(1);
        row.spoil(set.slots[1]);
        const std::string path = folder.Write("almanac.dat", SetImage(set));
        GpsAlmanacSet back;
        ASSERT_TRUE(ReadAlmanacStoreFile(path, back));
        EXPECT_EQ(back.slots[0], set.slots[0]) << row.name;
        EXPECT_EQ(back.slots[1].valid, 0) << row.name;
    }
}

TEST(AlmanacStoreFile, FailedWriteKeepsTheOldFile)
{
    ScratchFolder folder;
    GpsAlmanacSet set;
    set.slots[0] = Sample(0);

    // The store's lock cannot be had: a folder has its name.
    const std::string path = folder.Write("almanac.dat", "old");
    std::filesystem::create_directory(path + ".lock");
    EXPECT_FALSE(WriteAlmanacStoreFile(path, set));
    EXPECT_EQ(ReadWholeFile(path), "old");

    // The rename fails: the target is a folder that is not empty. No temporary file stays behind.
    const std::filesystem::path folderTarget = folder.Path("taken");
    std::filesystem::create_directories(folderTarget / "inside");
    EXPECT_FALSE(WriteAlmanacStoreFile(folderTarget.string(), set));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".taken.")) << entry.path();

    EXPECT_FALSE(WriteAlmanacStoreFile(folder.Path("no/such/folder/almanac.dat").string(), set));
}

TEST(AlmanacWords, FieldsOfTwentyFourBitWords)
{
    struct Row {
        std::uint32_t word;
        int first;
        int count;
        std::uint32_t bits;
        std::int32_t signedBits;
    };
    const Row rows[] = {
        {0xFF0000, 0, 8, 0xFF, -1},
        {0xFF0000, 8, 16, 0, 0},
        {0x800000, 0, 1, 1, -1},
        {0x000001, 23, 1, 1, -1},
        {0x7FFFFF, 0, 24, 0x7FFFFF, 0x7FFFFF},
        {0x800000, 0, 24, 0x800000, -0x800000},
        {0x00E000, 8, 11, 0x700, -0x100},
        {0x00001C, 19, 3, 7, -1},
        {0xABCDEF, 4, 8, 0xBC, -0x44},
        {0x1ABCDEF, 4, 8, 0xBC, -0x44}, // bits above the 24 are not part of the word
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetBits(row.word, row.first, row.count), row.bits)
            << std::hex << row.word << " " << row.first;
        EXPECT_EQ(GetSignedBits(row.word, row.first, row.count), row.signedBits)
            << std::hex << row.word << " " << row.first;
    }
    EXPECT_EQ(SignExtend24(0x000000), 0);
    EXPECT_EQ(SignExtend24(0x7FFFFF), 0x7FFFFF);
    EXPECT_EQ(SignExtend24(0x800000), -0x800000);
    EXPECT_EQ(SignExtend24(0xFFFFFF), -1);
    EXPECT_EQ(SignExtend24(0xFF000001), 1);
}

TEST(AlmanacWords, SplitClockBiasAndReferenceInclination)
{
    AlmanacWords words{};
    words[7] = 0xFF0000;
    GpsAlmanac a;
    DecodeAlmanacWords(words, a);
    EXPECT_EQ(a.af0, -8 * 9.5367431640626e-7);
    EXPECT_EQ(a.af1, 0);
    // Word 2 bits 8-23 zero: no offset from 0.3 semicircles.
    EXPECT_EQ(a.inclination, 0.942477796076938);

    words[7] = 0x7FFFFC; // af0 high byte 0x7F, af1 all ones, af0 low bits all ones
    DecodeAlmanacWords(words, a);
    EXPECT_EQ(a.af0, (0x7F * 8 + 7) * 9.5367431640626e-7);
    EXPECT_EQ(a.af1, -1 * 3.6379788070918e-12);
}
