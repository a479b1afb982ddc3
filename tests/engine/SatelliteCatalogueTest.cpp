#include "engine/SatelliteCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(SatelliteCatalogueTest, EveryIndexNamesOneSatelliteAndBack)
{
    std::set<std::string> ids;
    for (int i = 0; i < kCatalogueSize; ++i) {
        const SatelliteId id = CatalogueSatellite(i);
        EXPECT_EQ(CatalogueIndex(id), i);
        EXPECT_EQ(ParseRinexId(RinexId(id)), id);
        ids.insert(RinexId(id));
    }
    EXPECT_EQ(static_cast<int>(ids.size()), kCatalogueSize);
    EXPECT_EQ(RinexId(CatalogueSatellite(4)), "G05");
    EXPECT_EQ(RinexId(CatalogueSatellite(kCatalogueSize - 1)), "I14");
}

TEST(SatelliteCatalogueTest, RinexIds)
{
    struct Case {
        const char* text;
        std::optional<SatelliteId> id;
    };
    const Case cases[] = {
        {"G05", SatelliteId{GnssSystem::Gps, 5}},
        {"G 5", SatelliteId{GnssSystem::Gps, 5}},
        {"R12", SatelliteId{GnssSystem::Glonass, 12}},
        {"E36", SatelliteId{GnssSystem::Galileo, 36}},
        {"C63", SatelliteId{GnssSystem::BeiDou, 63}},
        {"J02", SatelliteId{GnssSystem::Qzss, 2}},
        {"I05", SatelliteId{GnssSystem::Navic, 5}},
        {"G33", std::nullopt},
        {"G00", std::nullopt},
        {"S20", std::nullopt},
        {"E", std::nullopt},
        {"E1x", std::nullopt},
        {"C630", std::nullopt},
        {"J-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRinexId(c.text), c.id) << c.text;
    EXPECT_FALSE(CatalogueIndex({GnssSystem::Galileo, 37}) >= 0);
    EXPECT_TRUE(IsBeiDouGeo({GnssSystem::BeiDou, 3}));
    EXPECT_TRUE(IsBeiDouGeo({GnssSystem::BeiDou, 60}));
    EXPECT_FALSE(IsBeiDouGeo({GnssSystem::BeiDou, 30}));
}

} // namespace
