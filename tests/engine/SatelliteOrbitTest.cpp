// A satellite's instants evaluated a block at a time against each instant evaluated alone, over a day
// of the 2023-01-01 merged navigation file: Galileo's records change about every ten minutes, so that
// a block's instants take many records, evaluated together wherever they take the same branches.
#include "engine/SatelliteOrbit.h"

#include "SimdTargets.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{

const std::string kNavigationFile =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
// From before the first record to after the last, so that the day's ends stretch records beyond
// their validity; a step that does not divide the records' spacing.
constexpr double kMarginS = 3 * 3600.0;
constexpr double kStepS = 290;

class SatelliteOrbitTest : public SimdTargetTest
{
  protected:
    // The Keplerian records of each satellite of the file.
    static std::map<SatelliteId, std::vector<KeplerRecord>> RecordsBySatellite()
    {
        const RinexNavResult read = ReadRinexNavFile(kNavigationFile);
        EXPECT_TRUE(read.errorText.empty()) << read.errorText;
        std::map<SatelliteId, std::vector<KeplerRecord>> records;
        for (const KeplerRecord& r : read.data.kepler)
            records[r.sat].push_back(r);
        return records;
    }
};

INSTANTIATE_TEST_SUITE_P(Targets, SatelliteOrbitTest, ::testing::ValuesIn(SimdTargets()), SimdTestName);

TEST_P(SatelliteOrbitTest, BlocksGiveTheBitsOfEachInstantAlone)
{
    const PredictionSite site;
    int galileoBlocksOfManyRecords = 0;
    for (const auto& [sat, records] : RecordsBySatellite()) {
        SatelliteOrbit orbit;
        orbit.Assign(records, {}, {});
        const auto [first, last] = std::minmax_element(
            records.begin(), records.end(),
            [](const KeplerRecord& a, const KeplerRecord& b) { return a.reference < b.reference; });
        const auto steps = static_cast<int>((last->reference - first->reference + 2 * kMarginS) / kStepS);
        std::vector<GpsTime> times(steps);
        for (int i = 0; i < steps; ++i)
            times[i] = first->reference - kMarginS + i * kStepS;
        for (std::size_t start = 0; start < times.size(); start += kObservationBlockSize) {
            const int count =
                static_cast<int>(std::min<std::size_t>(kObservationBlockSize, times.size() - start));
            const GpsTime* blockTimes = times.data() + start;
            ObservationBlock block;
            orbit.Observe(site, blockTimes, count, block);
            for (int i = 0; i < count; ++i) {
                ObservationBlock single;
                orbit.Observe(site, blockTimes + i, 1, single);
                for (const auto column : kObservationColumns)
                    ASSERT_EQ((single.*column)[0], (block.*column)[i])
                        << SystemLetter(sat.system) << sat.number << " at " << blockTimes[i] << " row " << i;
            }
            const auto within = [&](const KeplerRecord& r) {
                return r.reference >= blockTimes[0] && r.reference <= blockTimes[count - 1];
            };
            if (sat.system == GnssSystem::Galileo &&
                std::count_if(records.begin(), records.end(), within) > 2)
                ++galileoBlocksOfManyRecords;
        }
    }
    EXPECT_GT(galileoBlocksOfManyRecords, 20);
}

} // namespace
