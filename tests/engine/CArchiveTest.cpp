/*
 * Tests a binary archive reader and writer by the exact bytes it produces and by how it treats
 * damaged input. An obstruction curtain is stored and compared with a fixed byte image, loaded
 * back, stored again with a count too large for two bytes, and then loaded from many broken images
 * that must all fail without changing the target. The later tests check the archive's primitives
 * on their own: count and string length prefixes, little-endian numbers, and reads that stop at
 * the end of the data.
 */
#include "engine/CArchive.h"
#include "engine/CObstructionArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Joins the parts in order, so expected images can be built from shared pieces such as the class
// definition.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes kClassDefinition = {0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00, 'C', 'O', 'b',
                                's',  't',  'r',  'u',  'c',  't',  'i', 'o', 'n'};

// The stored form of this curtain must equal kTwoObstructionBytes byte for byte, so any value
// changed here means the table must change too.
CObstructionArray TwoObstructions()
{
    CObstructionArray curtain;
    CObstruction first;
    first.points = {{3400, 0}, {3800, -1}, {3800, 300}};
    CObstruction second;
    second.points = {{10, 20}, {30, 40}, {50, 60}, {70, 80}};
    curtain.obstructions = {first, second};
    curtain.elevLowTenths = 75;
    return curtain;
}

// RejectsDamagedBytes cuts this image at every length and patches bytes at fixed offsets, so
// moving its contents changes which fields those damaged cases hit.
const Bytes kTwoObstructionBytes = Concat({
    {0x02, 0x00},
    kClassDefinition,
    {0x03, 0x00, 0x48, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x0E, 0x00,
     0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xD8, 0x0E, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00},
    {0x01, 0x80, 0x04, 0x00, 10, 0, 0,  0, 20, 0, 0,  0, 30, 0, 0,  0, 40, 0,
     0,    0,    50,   0,    0,  0, 60, 0, 0,  0, 70, 0, 0,  0, 80, 0, 0,  0},
    {0x4B, 0x00, 0x00, 0x00},
});

// Takes the curtain by value, so the caller's copy is never touched. A failed Serialize is
// recorded as a test failure, but the bytes written so far are still returned.
Bytes Store(CObstructionArray curtain)
{
    CArchive archive = CArchive::Storing();
    EXPECT_TRUE(curtain.Serialize(archive));
    return archive.Bytes();
}

// Returns Serialize's result so callers can assert success or failure. The curtain is loaded in
// place.
bool Load(const Bytes& bytes, CObstructionArray& curtain)
{
    CArchive archive = CArchive::Loading(bytes);
    return curtain.Serialize(archive);
}

TEST(CurtainArchiveTest, StoresExactBytes)
{
    EXPECT_EQ(Store(CObstructionArray{}), (Bytes{0x00, 0x00, 0x32, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Store(TwoObstructions()), kTwoObstructionBytes);
}

TEST(CurtainArchiveTest, LoadsWhatItStored)
{
    CObstructionArray loaded;
    ASSERT_TRUE(Load(kTwoObstructionBytes, loaded));
    EXPECT_EQ(loaded, TwoObstructions());
}

TEST(CurtainArchiveTest, ManyObstructionsUseTheBigCount)
{
    CObstructionArray curtain;
    // 0x10000 is above 0xFFFE, so by CountEncoding the count is written as FF FF followed by four
    // little-endian bytes, 00 00 01 00.
    curtain.obstructions.resize(0x10000);
    curtain.obstructions.back().points = {{1, 2}, {3, 4}, {5, 6}};
    const Bytes bytes = Store(curtain);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}));
    CObstructionArray loaded;
    ASSERT_TRUE(Load(bytes, loaded));
    EXPECT_EQ(loaded, curtain);
}

// Every damaged form fails and leaves the curtain as it was.
TEST(CurtainArchiveTest, RejectsDamagedBytes)
{
    // Every proper prefix, from empty up to one byte short of the full image, is a truncated
    // archive. The full length is left out because it loads.
    std::vector<std::pair<std::string, Bytes>> damaged;
    for (std::size_t length = 0; length < kTwoObstructionBytes.size(); ++length)
        damaged.emplace_back("cut at " + std::to_string(length),
                             Bytes(kTwoObstructionBytes.begin(), kTwoObstructionBytes.begin() + length));
    Bytes wrongName = kTwoObstructionBytes;
    wrongName[8 + 11] = 'X';
    damaged.emplace_back("class name", wrongName);
    Bytes wrongSchema = kTwoObstructionBytes;
    wrongSchema[4] = 2;
    damaged.emplace_back("schema", wrongSchema);
    Bytes shortName = kTwoObstructionBytes;
    shortName[6] = 11;
    damaged.emplace_back("name length", shortName);
    Bytes unknownReference = kTwoObstructionBytes;
    unknownReference[46] = 0x02;
    damaged.emplace_back("reference to class 2", unknownReference);
    damaged.emplace_back("reference before definition",
                         Bytes{0x01, 0x00, 0x01, 0x80, 0x00, 0x00, 0x32, 0, 0, 0});
    damaged.emplace_back("null object", Bytes{0x01, 0x00, 0x00, 0x00, 0x32, 0, 0, 0});
    damaged.emplace_back("object reference",
                         Concat({{0x02, 0x00}, kClassDefinition, {0, 0, 0x02, 0x00, 0x32, 0, 0, 0}}));
    damaged.emplace_back("huge obstruction count", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x32, 0, 0, 0});
    damaged.emplace_back(
        "huge point count",
        Concat({{0x01, 0x00}, kClassDefinition, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}}));

    for (const auto& [name, bytes] : damaged) {
        // A value that differs from the one TwoObstructions stores, so a load that wrote some
        // fields before failing would show in the comparison with before.
        CObstructionArray curtain = TwoObstructions();
        curtain.elevLowTenths = 123;
        const CObstructionArray before = curtain;
        EXPECT_FALSE(Load(bytes, curtain)) << name;
        EXPECT_EQ(curtain, before) << name;
    }
}

TEST(CArchiveTest, CountEncoding)
{
    struct Case {
        std::uint32_t count;
        Bytes bytes;
    };
    // A count of up to 0xFFFE fits in two bytes. 0xFFFF and above are marked by FF FF and then
    // given in four bytes, for example 0x12345678 as 78 56 34 12.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        CArchive out = CArchive::Storing();
        out.WriteCount(c.count);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.count;
        CArchive in = CArchive::Loading(c.bytes);
        std::uint32_t count = 0;
        EXPECT_TRUE(in.ReadCount(count, 0)) << c.count;
        EXPECT_EQ(count, c.count);
    }
    const Bytes threeOfFour = {0x03, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    CArchive tooMany = CArchive::Loading(threeOfFour);
    std::uint32_t count = 0;
    EXPECT_FALSE(tooMany.ReadCount(count, 4));
    EXPECT_TRUE(tooMany.Failed());
}

TEST(CArchiveTest, StringPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // A length of up to 254 takes one byte. 255 is marked by FF and then given in two bytes (FF FF
    // 00), and 0xFFFE, which those two bytes cannot hold, is marked by FF FF FF and then given in
    // four bytes.
    const Case cases[] = {
        {0, {0x00}},
        {5, {0x05}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'p');
        CArchive out = CArchive::Storing();
        out.WriteString(text);
        // Asserted first, so the prefix slice on the next line never runs past the written bytes.
        ASSERT_EQ(out.Bytes().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + c.prefix.size()), c.prefix) << c.length;
        CArchive in = CArchive::Loading(out.Bytes());
        std::string loaded;
        EXPECT_TRUE(in.ReadString(loaded)) << c.length;
        EXPECT_EQ(loaded, text);
        // No bytes remaining shows that the reader took exactly the prefix and the text.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(CArchiveTest, DamagedStringsFail)
{
    const Bytes damaged[] = {
        {},
        {0x05, 'a', 'b'},
        {0xFF, 0x00},
        {0xFF, 0xFE, 0xFF, 0x01, 'a', 0},                // wide-character marker
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, // length far beyond the data
    };
    for (const Bytes& bytes : damaged) {
        CArchive in = CArchive::Loading(bytes);
        // Preset, so a failed read that assigned part of the string would be caught.
        std::string text = "unchanged";
        EXPECT_FALSE(in.ReadString(text)) << bytes.size();
        EXPECT_EQ(text, "unchanged");
    }
}

TEST(CArchiveTest, NumbersAreLittleEndianAndReadsStopAtTheEnd)
{
    CArchive out = CArchive::Storing();
    out.WriteU16(0x1234);
    out.WriteI32(-2);
    out.WriteF64(1.5);
    // Little-endian: 0x1234 is written as 34 12, -2 as the two's complement FE FF FF FF, and 1.5
    // as the IEEE double whose high bytes are F8 3F.
    EXPECT_EQ(out.Bytes(), (Bytes{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));

    CArchive in = CArchive::Loading(out.Bytes());
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    double f64 = 0;
    EXPECT_TRUE(in.ReadU16(u16) && in.ReadI32(i32) && in.ReadF64(f64));
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(f64, 1.5);
    // Reading past the end must leave the preset 7 as it was and set Failed().
    std::uint8_t u8 = 7;
    EXPECT_FALSE(in.ReadU8(u8));
    EXPECT_EQ(u8, 7);
    EXPECT_TRUE(in.Failed());
}

} // namespace
