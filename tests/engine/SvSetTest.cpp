#include "engine/SvSet.h"

#include "engine/CArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

SvSet Of(std::initializer_list<int> members)
{
    SvSet set;
    for (int i : members)
        set.Add(i);
    return set;
}

TEST(SvSetTest, MembershipAndCount)
{
    SvSet set = Of({0, 5, 31});
    EXPECT_EQ(set.Mask(), 0x80000021u);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_TRUE(set.Contains(31));
    EXPECT_FALSE(set.Contains(1));
    set.Add(-1);
    set.Add(kCatalogueSize);
    EXPECT_FALSE(set.Contains(-1));
    EXPECT_FALSE(set.Contains(kCatalogueSize));
    EXPECT_EQ(set.Count(), 3);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.First(), -1);
    EXPECT_EQ(set.Last(), -1);
}

TEST(SvSetTest, IteratesBothWays)
{
    const SvSet set = Of({2, 3, 17, 31});
    std::vector<int> forward;
    for (int pos = set.First(); pos >= 0; set.Next(pos))
        forward.push_back(pos);
    EXPECT_EQ(forward, (std::vector<int>{2, 3, 17, 31}));

    std::vector<int> backward;
    for (int pos = set.Last(); pos >= 0; set.Prev(pos))
        backward.push_back(pos);
    EXPECT_EQ(backward, (std::vector<int>{31, 17, 3, 2}));

    int pos = 31;
    EXPECT_EQ(set.Next(pos), -1);
    EXPECT_EQ(pos, -1);
    pos = 2;
    EXPECT_EQ(set.Prev(pos), -1);
}

TEST(SvSetTest, OrdinalAndAt)
{
    const SvSet set = Of({2, 3, 17, 31});
    EXPECT_EQ(set.Ordinal(2), 0);
    EXPECT_EQ(set.Ordinal(17), 2);
    EXPECT_EQ(set.Ordinal(31), 3);
    EXPECT_EQ(set.Ordinal(4), -1);
    EXPECT_EQ(set.At(0), 2);
    EXPECT_EQ(set.At(3), 31);
    EXPECT_EQ(set.At(4), -1);
    EXPECT_EQ(set.At(-1), -1);
}

// Members beyond GPS span several words: iteration, rank and the set operations cross them.
TEST(SvSetTest, WholeCatalogue)
{
    const int r01 = CatalogueIndex({GnssSystem::Glonass, 1});
    const int c30 = CatalogueIndex({GnssSystem::BeiDou, 30});
    const int last = kCatalogueSize - 1;
    SvSet set = Of({0, 31, r01, 63, 64, c30, last});
    std::vector<int> forward;
    for (int pos = set.First(); pos >= 0; set.Next(pos))
        forward.push_back(pos);
    EXPECT_EQ(forward, (std::vector<int>{0, 31, r01, 63, 64, c30, last}));
    std::vector<int> backward;
    for (int pos = set.Last(); pos >= 0; set.Prev(pos))
        backward.push_back(pos);
    EXPECT_EQ(backward, (std::vector<int>{last, c30, 64, 63, r01, 31, 0}));
    EXPECT_EQ(set.Count(), 7);
    EXPECT_EQ(set.Ordinal(c30), 5);
    EXPECT_EQ(set.At(6), last);
    EXPECT_EQ(set.Mask(), 0x80000001u);

    EXPECT_EQ(set.OfSystem(GnssSystem::Glonass), Of({r01, 63}));
    EXPECT_EQ(set.Intersection(Of({31, c30, 100})), Of({31, c30}));
    EXPECT_EQ(set.Without(Of({0, last})), Of({31, r01, 63, 64, c30}));
    set.SetMask(0x2u);
    EXPECT_EQ(set, Of({1, r01, 63, 64, c30, last}));
    set.Remove(r01);
    EXPECT_FALSE(set.Contains(r01));
}

TEST(SvSetTest, SerializesMaskAsU32)
{
    SvSet set = Of({0, 8, 30});
    CArchive out = CArchive::Storing();
    EXPECT_TRUE(set.Serialize(out));
    EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{0x01, 0x01, 0x00, 0x40}));

    CArchive in = CArchive::Loading(out.Bytes());
    SvSet loaded;
    EXPECT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(loaded, set);

    const std::vector<std::uint8_t> shortBytes = {0x01, 0x01, 0x00};
    CArchive damaged = CArchive::Loading(shortBytes);
    EXPECT_FALSE(loaded.Serialize(damaged));
}

} // namespace
