/*
 * Checks how doubles are kept in a profile and how a read-only profile sits over a stored one.
 * WriteProfileDouble and GetProfileDouble keep a double as an eight-byte binary value, and any
 * other value under the key reads as the caller's default. A ReadOnlyProfile answers reads from
 * the stored profile until it is written to, then from its own writes, and the stored profile is
 * left as it was.
 */
#include "document/MemoryProfile.h"
#include "document/ProfileKeys.h"
#include "document/ReadOnlyProfile.h"
#include "document/Settings.h"

#include <gtest/gtest.h>

TEST(ProfileDouble, RoundTripsThroughEightLittleEndianBytes)
{
    MemoryProfile profile;
    WriteProfileDouble(profile, "Operands", "Duration", 86400.5);
    const auto bytes = profile.GetBinary("Operands", "Duration");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x08, 0x18, 0xF5, 0x40}));
    EXPECT_EQ(GetProfileDouble(profile, "Operands", "Duration", 0), 86400.5);
}

TEST(ProfileDouble, ValueOfAnotherLengthOrTypeGivesTheDefault)
{
    MemoryProfile profile;
    // Four binary bytes are the wrong length for a double and an integer is the wrong type;
    // Duration is never written, so all three reads below give their defaults.
    profile.WriteBinary(ProfileKeys::kOperands, Settings::kLocalMinusUtc.key, {0x00, 0x00, 0x61, 0x45});
    profile.WriteInt(ProfileKeys::kOperands, Settings::kStartTime.key, 3600);
    EXPECT_EQ(GetProfileDouble(profile, ProfileKeys::kOperands, Settings::kLocalMinusUtc.key, 0), 0);
    EXPECT_EQ(GetProfileDouble(profile, ProfileKeys::kOperands, Settings::kStartTime.key, 28800), 28800);
    EXPECT_EQ(GetProfileDouble(profile, ProfileKeys::kOperands, Settings::kDuration.key, 43200), 43200);
}

TEST(ReadOnlyProfile, ReadsTheStoredValuesAndKeepsWritesToItself)
{
    MemoryProfile stored;
    stored.WriteInt("Options", "EvMin", 100);
    stored.WriteString("Web", "Almanacs", "stored");
    ReadOnlyProfile profile(stored);

    EXPECT_EQ(profile.GetInt("Options", "EvMin", 50), 100);
    profile.WriteInt("Options", "EvMin", 150);
    profile.WriteString("Web", "Almanacs", "changed");
    WriteProfileDouble(profile, "Operands", "Duration", 7200);

    EXPECT_EQ(profile.GetInt("Options", "EvMin", 50), 150);
    EXPECT_EQ(profile.GetString("Web", "Almanacs", ""), "changed");
    EXPECT_EQ(GetProfileDouble(profile, "Operands", "Duration", 0), 7200);
    // The wrapped profile keeps its own values, and the double written through the wrapper never
    // reaches it.
    EXPECT_EQ(stored.GetInt("Options", "EvMin", 50), 100);
    EXPECT_EQ(stored.GetString("Web", "Almanacs", ""), "stored");
    EXPECT_FALSE(stored.GetBinary("Operands", "Duration").has_value());
}
