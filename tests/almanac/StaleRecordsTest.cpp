#include "almanac/StaleRecords.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const std::string kGnss = std::string(ZELT_TEST_DATA) + "/gnss/";
constexpr double kDay = 86400;

OrbitData Read(const std::string& file)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + file);
    EXPECT_EQ(result.errorText, "") << file;
    return result.data;
}

} // namespace

// The daily files hold no stale record; the receiver's log of two hours keeps the unhealthy
// ephemerides of two BeiDou test satellites from 40 hours before.
TEST(StaleRecords, RealFilesLoseOnlyTheirStaleRecords)
{
    const struct {
        const char* file;
        std::vector<SatelliteId> stale;
    } rows[] = {
        {"brdc0010.22n", {}},
        {"brdc0130.22g", {}},
        {"BRDC00IGS_R_20230010000_01D_MN.rnx.gz", {}},
        {"BRD400DLR_S_20230710000_01D_MN.rnx.gz", {}},
        {"KMS300DNK_R_20221591000_01H_MN.rnx.gz", {}},
        {"cssrlib_178a_rnx.nav", {{GnssSystem::BeiDou, 56}, {GnssSystem::BeiDou, 58}}},
    };
    for (const auto& row : rows) {
        const OrbitData data = Read(row.file);
        OrbitData checked = data;
        EXPECT_EQ(DropStaleRecords(checked), row.stale) << row.file;
        EXPECT_EQ(checked.kepler.size() + row.stale.size(), data.kepler.size()) << row.file;
        EXPECT_EQ(checked.glonassEphemerides, data.glonassEphemerides) << row.file;
    }
}

// A day's GPS file with one record more, placed from the day's first record: months or weeks before
// it, or more than a week after, it is dropped and named, as an unhealthy one days away is; within
// a day of the span it stays, and so does an almanac of any age.
TEST(StaleRecords, RecordsDaysOutsideTheFilesSpanAreDropped)
{
    const OrbitData day = Read("brdc0010.22n");
    ASSERT_FALSE(day.kepler.empty());
    double first = day.kepler.front().reference;
    for (const KeplerRecord& r : day.kepler)
        first = std::min(first, r.reference);
    const struct {
        const char* name;
        double offset;
        bool almanac;
        bool glonass;
        bool healthy;
        bool dropped;
    } cases[] = {
        {"265 days before", -265 * kDay, false, false, true, true},
        {"two weeks before", -14 * kDay, false, false, true, true},
        {"nine days after", 9 * kDay, false, false, true, true},
        {"three days after", 3 * kDay, false, false, true, false},
        {"three days after, unhealthy", 3 * kDay, false, false, false, true},
        {"20 hours before, unhealthy", -20 * 3600.0, false, false, false, false},
        {"a GLONASS record a month before", -30 * kDay, false, true, true, true},
        {"a GLONASS record two days before, unhealthy", -2 * kDay, false, true, false, true},
        {"an almanac 265 days before", -265 * kDay, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitData data = day;
        SatelliteId sat{GnssSystem::Gps, 7};
        if (c.glonass) {
            GlonassEphemeris e;
            e.slot = 3;
            e.reference = first + c.offset;
            e.healthy = c.healthy;
            data.glonassEphemerides.push_back(e);
            sat = {GnssSystem::Glonass, 3};
        } else {
            KeplerRecord extra = day.kepler[10];
            extra.sat = sat;
            extra.reference = first + c.offset;
            extra.healthy = c.healthy;
            if (c.almanac)
                extra.message = NavMessage::Almanac;
            data.kepler.push_back(extra);
        }
        const std::vector<SatelliteId> dropped = DropStaleRecords(data);
        EXPECT_EQ(dropped, c.dropped ? std::vector<SatelliteId>{sat} : std::vector<SatelliteId>{});
        EXPECT_EQ(data.kepler.size() + data.glonassEphemerides.size(),
                  day.kepler.size() + (c.dropped ? 0 : 1));
    }
}
