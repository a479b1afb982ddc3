/*
 * Exercises the binary site file: EncodeSiteFile lays out the name, three little-endian doubles
 * and a curtain of obstructions, DecodeSiteFile reads that back or refuses it, and the file
 * functions write and read it on disk. Offsets below follow from the default site: one length byte
 * and five name bytes, then 24 bytes of position, put the curtain at byte 30. The first
 * obstruction brings its class name and later ones only a short reference to it. Truncation, a
 * changed class name or schema, an oversized count or a non-number in the position all make
 * decoding fail.
 */
#include "document/SiteFile.h"

#include "../base/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{

SiteRecord DefaultSite()
{
    SiteRecord site;
    site.name = "Point";
    site.latitude = 0.8249893149302;
    site.longitude = -0.02602120108445;
    site.altitude = 93.832;
    return site;
}

CObstruction Polygon(std::vector<std::pair<std::int32_t, std::int32_t>> points)
{
    CObstruction obstruction;
    for (const auto& [x, y] : points)
        obstruction.points.push_back({x, y});
    return obstruction;
}

} // namespace

TEST(SiteFile, DefaultSiteTakesThirtySixBytes)
{
    const auto bytes = EncodeSiteFile(DefaultSite());
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(bytes[0], 5);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "Point");
    // No obstruction, then the curtain's lower limit of 5.0 degrees.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 30, bytes.end()),
              (std::vector<std::uint8_t>{0x00, 0x00, 50, 0, 0, 0}));
}

// Latitude, longitude and height follow the name as little-endian IEEE doubles, whatever the
// machine's byte order; values with short binary images make the bytes readable.
TEST(SiteFile, PositionIsStoredAsLittleEndianDoubles)
{
    SiteRecord site = DefaultSite();
    site.latitude = 0.5;
    site.longitude = -0.25;
    site.altitude = 1.5;
    const auto bytes = EncodeSiteFile(site);
    const std::vector<std::uint8_t> position = {
        0, 0, 0, 0, 0, 0, 0xE0, 0x3F, // 0.5
        0, 0, 0, 0, 0, 0, 0xD0, 0xBF, // -0.25
        0, 0, 0, 0, 0, 0, 0xF8, 0x3F, // 1.5
    };
    ASSERT_GE(bytes.size(), 30u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6, bytes.begin() + 30), position);
    const auto decoded = DecodeSiteFile(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->latitude, 0.5);
    EXPECT_EQ(decoded->longitude, -0.25);
    EXPECT_EQ(decoded->altitude, 1.5);
}

TEST(SiteFile, ObstructionsCarryTheClassOnceThenReferToIt)
{
    SiteRecord site = DefaultSite();
    site.curtain.obstructions.push_back(Polygon({{0, 0}, {100, 200}, {200, 0}}));
    site.curtain.obstructions.push_back(Polygon({{3400, 0}, {3800, 300}, {3800, 0}}));
    const auto bytes = EncodeSiteFile(site);
    const std::vector<std::uint8_t> firstHeader = {0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00, 'C', 'O',
                                                   'b',  's',  't',  'r',  'u',  'c',  't',  'i',  'o', 'n'};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 30, bytes.begin() + 50), firstHeader);
    // The first header ends at byte 50; two bytes and three points of two 32-bit coordinates, 8
    // bytes each, follow, so the second obstruction starts at 50 + 2 + 24 = 76.
    const std::size_t second = 50 + 2 + 3 * 8;
    EXPECT_EQ(bytes[second], 0x01);
    EXPECT_EQ(bytes[second + 1], 0x80);

    const auto decoded = DecodeSiteFile(bytes);
    ASSERT_TRUE(decoded.has_value());
    // The curtain must decode point for point, and the fields before it must still decode around
    // it.
    EXPECT_EQ(decoded->curtain, site.curtain);
    EXPECT_EQ(decoded->name, "Point");
    EXPECT_EQ(decoded->altitude, 93.832);
}

TEST(SiteFile, LongNamesTakeTheWiderPrefix)
{
    SiteRecord site = DefaultSite();
    // A 255-character name takes the three-byte prefix checked below in place of a single length
    // byte, and still decodes whole.
    site.name.assign(255, 'x');
    const auto bytes = EncodeSiteFile(site);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 3),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(DecodeSiteFile(bytes)->name, site.name);
}

TEST(SiteFile, DamagedBytesAreRejected)
{
    SiteRecord site = DefaultSite();
    site.curtain.obstructions.push_back(Polygon({{0, 0}, {100, 200}, {200, 0}}));
    const auto good = EncodeSiteFile(site);
    ASSERT_TRUE(DecodeSiteFile(good).has_value());

    // Every shorter prefix of a valid file, down to the empty one, must be refused.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeSiteFile(std::span(good.data(), length)).has_value()) << "cut at " << length;

    auto wrongClass = good;
    wrongClass[38] = 'X'; // a letter of "CObstruction"
    EXPECT_FALSE(DecodeSiteFile(wrongClass).has_value());

    auto wrongSchema = good;
    // Byte 34 holds 0x01 in the first header checked above; a 2 there must be refused.
    wrongSchema[34] = 2;
    EXPECT_FALSE(DecodeSiteFile(wrongSchema).has_value());

    auto hugeCount = good;
    // The two count bytes at 30 and 31 become a huge count carried in four more bytes, far more
    // obstructions than the file holds.
    hugeCount[30] = 0xFF;
    hugeCount[31] = 0xFF;
    hugeCount.insert(hugeCount.begin() + 32, {0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(DecodeSiteFile(hugeCount).has_value());

    auto notANumber = good;
    const double nan = std::nan("");
    // A NaN over the latitude at byte 6 is refused although the length and structure are intact.
    std::memcpy(notANumber.data() + 6, &nan, sizeof nan);
    EXPECT_FALSE(DecodeSiteFile(notANumber).has_value());
}

TEST(SiteFile, WritesAndReadsThroughAFile)
{
    const TestFolder folder("zeltplan-site");
    const std::string path = folder.File("site.pos");
    SiteRecord site = DefaultSite();
    site.name = "Mast";
    ASSERT_TRUE(WriteSiteFile(path, site));
    // A site file of the user's is written without a lock file left beside it; the stored one has one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    ASSERT_TRUE(WriteStoredSiteFile(folder.File("site.dat"), site));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "site.dat.lock"));
    const auto read = ReadSiteFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, "Mast");
    std::filesystem::remove(PathFromUtf8(path));
    // Once the file is removed, ReadSiteFile gives no site.
    EXPECT_FALSE(ReadSiteFile(path).has_value());
    // Writing into a folder that does not exist reports failure by returning false.
    EXPECT_FALSE(WriteSiteFile("/nonexistent-folder/site.pos", site));
}
