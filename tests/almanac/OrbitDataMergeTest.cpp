#include "almanac/OrbitDataMerge.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr SatelliteId G03{GnssSystem::Gps, 3};
constexpr SatelliteId G05{GnssSystem::Gps, 5};
constexpr SatelliteId E11{GnssSystem::Galileo, 11};
constexpr SatelliteId C30{GnssSystem::BeiDou, 30};
constexpr SatelliteId J02{GnssSystem::Qzss, 2};

KeplerRecord Kepler(SatelliteId sat, double reference, NavMessage message = NavMessage::Lnav, double af0 = 0)
{
    KeplerRecord k;
    k.sat = sat;
    k.reference = reference;
    k.message = message;
    k.af0 = af0;
    return k;
}

GlonassEphemeris StateVector(int slot, double reference, double tauN = 0)
{
    GlonassEphemeris e;
    e.slot = slot;
    e.reference = reference;
    e.tauN = tauN;
    return e;
}

GlonassAlmanac GlonassAlmanacRecord(int slot, double ascendingNodeTime, double tau = 0)
{
    GlonassAlmanac a;
    a.slot = slot;
    a.ascendingNodeTime = ascendingNodeTime;
    a.tau = tau;
    return a;
}

// The records in order, one text each: "G05 100 m1" (satellite, reference, message), "R03 eph 100",
// "R07 alm 50".
std::vector<std::string> Keys(const OrbitData& data)
{
    std::vector<std::string> keys;
    for (const KeplerRecord& k : data.kepler)
        keys.push_back(RinexId(k.sat) + " " + std::to_string(static_cast<int>(k.reference)) + " m" +
                       std::to_string(static_cast<int>(k.message)));
    for (const GlonassEphemeris& e : data.glonassEphemerides)
        keys.push_back(RinexId({GnssSystem::Glonass, e.slot}) + " eph " +
                       std::to_string(static_cast<int>(e.reference)));
    for (const GlonassAlmanac& a : data.glonassAlmanacs)
        keys.push_back(RinexId({GnssSystem::Glonass, a.slot}) + " alm " +
                       std::to_string(static_cast<int>(a.ascendingNodeTime)));
    return keys;
}

OrbitData Stored()
{
    OrbitData data;
    data.kepler = {Kepler(G05, 100), Kepler(E11, 100, NavMessage::Inav), Kepler(C30, 100, NavMessage::D1)};
    data.glonassEphemerides = {StateVector(3, 100)};
    data.glonassAlmanacs = {GlonassAlmanacRecord(7, 50)};
    return data;
}

TEST(OrbitDataMerge, SystemsInNamesEverySystemWithARecordOfAnyKind)
{
    using Flags = std::array<bool, kGnssSystemCount>; // G R E C J I
    struct Case {
        const char* name;
        OrbitData data;
        Flags expected;
    };
    OrbitData glonassAlmanacOnly;
    glonassAlmanacOnly.glonassAlmanacs = {GlonassAlmanacRecord(7, 50)};
    OrbitData glonassEphemerisOnly;
    glonassEphemerisOnly.glonassEphemerides = {StateVector(3, 100)};
    OrbitData galileoAndQzss;
    galileoAndQzss.kepler = {Kepler(J02, 0), Kepler(E11, 0)};
    const std::vector<Case> cases = {
        {"nothing", OrbitData{}, Flags{}},
        {"GLONASS almanac", glonassAlmanacOnly, Flags{false, true, false, false, false, false}},
        {"GLONASS ephemeris", glonassEphemerisOnly, Flags{false, true, false, false, false, false}},
        {"Galileo and QZSS", galileoAndQzss, Flags{false, false, true, false, true, false}},
        {"every kind", Stored(), Flags{true, true, true, true, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemsIn(c.data), c.expected) << c.name;
}

TEST(OrbitDataMerge, AnImportedSystemTakesOnlyTheImportedRecordsAndTheOthersKeepTheStored)
{
    struct Case {
        const char* name;
        OrbitData stored;
        OrbitData imported;
        std::vector<std::string> expected;
    };
    OrbitData gpsOnly;
    gpsOnly.kepler = {Kepler(G03, 200)};
    OrbitData gpsAndGalileo;
    gpsAndGalileo.kepler = {Kepler(E11, 300, NavMessage::Fnav), Kepler(G03, 200)};
    OrbitData glonassAlmanacOnly;
    glonassAlmanacOnly.glonassAlmanacs = {GlonassAlmanacRecord(9, 60)};
    OrbitData glonassEphemerisOnly;
    glonassEphemerisOnly.glonassEphemerides = {StateVector(4, 400)};
    const std::vector<Case> cases = {
        {"a GPS-only import keeps Galileo, BeiDou and GLONASS",
         Stored(),
         gpsOnly,
         {"G03 200 m1", "E11 100 m4", "C30 100 m6", "R03 eph 100", "R07 alm 50"}},
        {"a GPS and Galileo import replaces both",
         Stored(),
         gpsAndGalileo,
         {"G03 200 m1", "E11 300 m5", "C30 100 m6", "R03 eph 100", "R07 alm 50"}},
        {"a GLONASS almanac replaces the stored GLONASS ephemerides too",
         Stored(),
         glonassAlmanacOnly,
         {"G05 100 m1", "E11 100 m4", "C30 100 m6", "R09 alm 60"}},
        {"a GLONASS ephemeris replaces the stored GLONASS almanac too",
         Stored(),
         glonassEphemerisOnly,
         {"G05 100 m1", "E11 100 m4", "C30 100 m6", "R04 eph 400"}},
        {"an empty import keeps everything",
         Stored(),
         OrbitData{},
         {"G05 100 m1", "E11 100 m4", "C30 100 m6", "R03 eph 100", "R07 alm 50"}},
        {"an import into an empty store", OrbitData{}, gpsAndGalileo, {"G03 200 m1", "E11 300 m5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(MergeImport(c.stored, c.imported)), c.expected) << c.name;
}

TEST(OrbitDataMerge, TheLargerKnownLeapSecondsWin)
{
    struct Case {
        std::optional<int> stored;
        std::optional<int> imported;
        std::optional<int> expected;
    };
    for (const Case& c : std::vector<Case>{{17, 18, 18},
                                           {18, 17, 18},
                                           {std::nullopt, 18, 18},
                                           {18, std::nullopt, 18},
                                           {std::nullopt, std::nullopt, std::nullopt}}) {
        OrbitData stored = Stored();
        stored.leapSeconds = c.stored;
        OrbitData imported;
        imported.kepler = {Kepler(G03, 200)};
        imported.leapSeconds = c.imported;
        EXPECT_EQ(MergeImport(stored, imported).leapSeconds, c.expected)
            << c.stored.value_or(-1) << " " << c.imported.value_or(-1);
    }
}

// Of two records with the same satellite, reference time (and message) the file's later one stays.
TEST(OrbitDataMerge, SortsBySatelliteAndTimeKeepingTheLaterOfADuplicate)
{
    OrbitData imported;
    imported.kepler = {Kepler(G05, 200),
                       Kepler(G03, 100),
                       Kepler(G05, 100, NavMessage::Lnav, 1),
                       Kepler(G05, 100, NavMessage::Cnav),
                       Kepler(G05, 100, NavMessage::Lnav, 2),
                       Kepler(G05, 100, NavMessage::Lnav, 3),
                       Kepler(G03, 50)};
    imported.glonassEphemerides = {StateVector(3, 100, 1), StateVector(1, 100), StateVector(3, 100, 2),
                                   StateVector(3, 50)};
    imported.glonassAlmanacs = {GlonassAlmanacRecord(7, 50, 1), GlonassAlmanacRecord(2, 60),
                                GlonassAlmanacRecord(7, 50, 2)};

    const OrbitData merged = MergeImport(OrbitData{}, imported);

    EXPECT_EQ(Keys(merged), (std::vector<std::string>{"G03 50 m1", "G03 100 m1", "G05 100 m1", "G05 100 m2",
                                                      "G05 200 m1", "R01 eph 100", "R03 eph 50",
                                                      "R03 eph 100", "R02 alm 60", "R07 alm 50"}));
    ASSERT_EQ(merged.kepler.size(), 5u);
    EXPECT_EQ(merged.kepler[2].af0, 3);
    ASSERT_EQ(merged.glonassEphemerides.size(), 3u);
    EXPECT_EQ(merged.glonassEphemerides[2].tauN, 2);
    ASSERT_EQ(merged.glonassAlmanacs.size(), 2u);
    EXPECT_EQ(merged.glonassAlmanacs[1].tau, 2);
}

} // namespace
