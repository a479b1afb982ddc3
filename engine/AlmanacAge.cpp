#include "engine/AlmanacAge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>

namespace
{

constexpr std::uint32_t kSecondsPerDayInt = 86400;
constexpr int kDaysPerWeek = 7;
constexpr double kTooOldSeconds = 5184000.0; // 60 days

// Seconds of the local midnight that starts `dayNumber`, the platform deciding daylight saving.
// False when the platform cannot represent that date.
bool LocalMidnight(int dayNumber, std::time_t& seconds)
{
    const CalendarDate date = DayNumberToDate(dayNumber);
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_isdst = -1;
    seconds = std::mktime(&local);
    return seconds != static_cast<std::time_t>(-1);
}

} // namespace

int LatestAlmanacDay(const GpsAlmanacSet& almanacs)
{
    int latest = 0;
    for (const GpsAlmanac& almanac : almanacs.slots) {
        if (almanac.valid != 0)
            latest = std::max(latest, almanac.week * kDaysPerWeek +
                                          static_cast<int>(almanac.toa / kSecondsPerDayInt));
    }
    return latest;
}

bool AlmanacTooOld(const GpsAlmanacSet& almanacs, GpsTime startTime, double localMinusUtc)
{
    const int almanacDay = LatestAlmanacDay(almanacs);
    const int predictionDay = SplitTime(startTime + localMinusUtc).dayNumber; // local day, UTC almanac
    std::time_t almanacMidnight = 0;
    std::time_t predictionMidnight = 0;
    double difference = 0;
    if (LocalMidnight(almanacDay, almanacMidnight) && LocalMidnight(predictionDay, predictionMidnight))
        difference = std::difftime(predictionMidnight, almanacMidnight);
    else
        difference = (predictionDay - almanacDay) * kSecondsPerDay; // dates the platform cannot hold
    return std::abs(difference) > kTooOldSeconds;
}

std::array<bool, kGnssSystemCount> SystemsWithOldAlmanacs(const OrbitData& orbits, GpsTime startTime)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::array<double, kGnssSystemCount> nearest;
    nearest.fill(kNone);
    std::array<bool, kGnssSystemCount> broadcast{};
    const auto take = [&](GnssSystem system, double reference) {
        double& distance = nearest[static_cast<std::size_t>(system)];
        distance = std::min(distance, std::fabs(startTime - reference));
    };
    for (const KeplerRecord& r : orbits.kepler) {
        if (r.message == NavMessage::Almanac)
            take(r.sat.system, r.reference);
        else
            broadcast[static_cast<std::size_t>(r.sat.system)] = true;
    }
    for (const GlonassAlmanac& a : orbits.glonassAlmanacs)
        take(GnssSystem::Glonass, a.ascendingNodeTime);
    if (!orbits.glonassEphemerides.empty())
        broadcast[static_cast<std::size_t>(GnssSystem::Glonass)] = true;
    std::array<bool, kGnssSystemCount> old{};
    for (std::size_t s = 0; s < old.size(); ++s)
        old[s] = !broadcast[s] && nearest[s] != kNone && nearest[s] > kTooOldSeconds;
    return old;
}
