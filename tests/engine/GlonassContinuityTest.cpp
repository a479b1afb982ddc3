/*
 * Tests DropDiscontinuousGlonass on GLONASS ephemerides read from RINEX navigation files. The
 * function removes records from the vector in place and returns one SatelliteId per removed
 * record. The first test expects real files to lose nothing. The second copies slot 2's records
 * over slot 1's at chosen times, and expects exactly those records to be removed and reported as
 * slot 1.
 */
#include "engine/GlonassContinuity.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const std::string kGnss = std::string(ZELT_TEST_DATA) + "/gnss/";

std::vector<GlonassEphemeris> Records(const std::string& file)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + file);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_EQ(result.errorText, "") << file;
    return result.data.glonassEphemerides;
}

// Matches the reference time with exact equality, which works because the times compared come from
// the same parsed records. Returns null when nothing matches.
const GlonassEphemeris* Find(const std::vector<GlonassEphemeris>& records, int slot, double reference)
{
    const auto at = std::ranges::find_if(
        records, [&](const GlonassEphemeris& e) { return e.slot == slot && e.reference == reference; });
    return at == records.end() ? nullptr : &*at;
}

} // namespace

// Every real file's records follow on from their slot's neighbours: none is dropped.
TEST(GlonassContinuity, RealRecordsAreKept)
{
    for (const char* file :
         {"brdc0130.22g", "BRDC00IGS_R_20230010000_01D_MN.rnx.gz", "BRD400DLR_S_20230710000_01D_MN.rnx.gz",
          "KMS300DNK_R_20221591000_01H_MN.rnx.gz"}) {
        std::vector<GlonassEphemeris> records = Records(file);
        ASSERT_FALSE(records.empty()) << file;
        const std::size_t count = records.size();
        EXPECT_EQ(DropDiscontinuousGlonass(records), std::vector<SatelliteId>{}) << file;
        EXPECT_EQ(records.size(), count) << file;
    }
}

// Another satellite's records under slot 1 (slot 2's, in their place) for a run of one to three
// records, at the start, in the middle or at the end of the slot's day: the run is dropped and
// named, and every other record kept.
TEST(GlonassContinuity, AnotherSatellitesRunUnderASlotIsDropped)
{
    const std::vector<GlonassEphemeris> day = Records("brdc0130.22g");
    std::vector<double> times;
    for (const GlonassEphemeris& e : day) {
        // Only instants where slot 2 also has a record are collected, so the later Find of slot 2
        // at these times never yields null.
        if (e.slot == 1 && Find(day, 2, e.reference) != nullptr)
            times.push_back(e.reference);
    }
    std::ranges::sort(times);
    // At least ten instants keep the runs in range and apart. With 10 instants, middle is 5, the
    // longest middle run covers 5 to 7, and the end run covers 8 to 9.
    ASSERT_GE(times.size(), 10u);
    const std::size_t middle = times.size() / 2;
    const struct {
        const char* name;
        std::size_t first;
        std::size_t count;
    } cases[] = {
        {"one in the middle", middle, 1},        {"two in the middle", middle, 2},
        {"three in the middle", middle, 3},      {"two at the start", 0, 2},
        {"two at the end", times.size() - 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GlonassEphemeris> records = day;
        for (std::size_t i = c.first; i < c.first + c.count; ++i) {
            GlonassEphemeris foreign = *Find(day, 2, times[i]);
            foreign.slot = 1;
            *std::ranges::find_if(records, [&](const GlonassEphemeris& e) {
                return e.slot == 1 && e.reference == times[i];
            }) = foreign;
        }
        const std::vector<SatelliteId> dropped = DropDiscontinuousGlonass(records);
        // A run of three replaced records yields three identical slot 1 entries.
        EXPECT_EQ(dropped, std::vector<SatelliteId>(c.count, SatelliteId{GnssSystem::Glonass, 1}));
        EXPECT_EQ(records.size(), day.size() - c.count);
        for (std::size_t i = c.first; i < c.first + c.count; ++i)
            EXPECT_EQ(Find(records, 1, times[i]), nullptr) << i;
    }
}
