#include "almanac/OrbitImport.h"

#include "almanac/GalileoAlmanacXml.h"
#include "almanac/GlonassAlmanacFile.h"
#include "almanac/GpsCalendar.h"
#include "almanac/RinexNavFile.h"
#include "almanac/YumaLikeAlmanac.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kGpsGm = 3.986005e14;

// Why a navigation file gave no record to plan from.
std::string NothingPlannedText(const RinexNavResult& rinex)
{
    if (rinex.recordsSkipped > 0)
        return "No record of the file makes sense: " + std::to_string(rinex.recordsSkipped) +
               " skipped, the first at line " + std::to_string(rinex.firstSkippedLine) + ".";
    if (rinex.unusedKinds.empty())
        return "The file holds no ephemerides.";
    std::string kinds;
    for (std::size_t i = 0; i < rinex.unusedKinds.size(); ++i) {
        const bool last = i + 1 == rinex.unusedKinds.size();
        kinds += (i == 0 ? "" : last ? " and " : ", ") + rinex.unusedKinds[i];
    }
    return "The file holds only " + kinds + ", no orbit of a system that is planned.";
}

OrbitFileResult FromRinex(RinexNavResult&& rinex)
{
    OrbitFileResult result;
    result.data = std::move(rinex.data);
    result.recordsRead = rinex.recordsRead;
    result.recordsSkipped = rinex.recordsSkipped;
    result.firstSkippedLine = rinex.firstSkippedLine;
    result.errorText = std::move(rinex.errorText);
    result.truncated = rinex.truncated;
    if (result.errorText.empty() && result.recordsRead == 0)
        result.errorText = NothingPlannedText(rinex);
    return result;
}

GpsAlmanac AsAlmanac(const KeplerRecord& r)
{
    const double n =
        std::sqrt(kGpsGm / (r.semiMajorAxis * r.semiMajorAxis * r.semiMajorAxis)) + r.meanMotionDelta;
    GpsAlmanac a;
    a.valid = 1;
    a.semiMajorAxis = std::cbrt(kGpsGm / (n * n));
    a.eccentricity = r.eccentricity;
    a.inclination = r.inclination;
    a.rightAscension = r.rightAscension;
    a.rateRightAscension = r.rightAscensionRate;
    a.argPerigee = r.argPerigee;
    a.meanAnomaly = r.meanAnomaly;
    a.af0 = r.af0;
    a.af1 = r.af1;
    a.week = static_cast<std::uint16_t>(std::floor(r.reference / kSecondsPerWeek));
    a.toa = static_cast<std::uint32_t>(std::lround(r.reference - a.week * kSecondsPerWeek));
    a.health = static_cast<std::uint16_t>(std::min<std::uint32_t>(r.health, 0xFFFF));
    return a;
}

} // namespace

OrbitFileResult ImportOrbitFile(const std::string& path, ImportType type,
                                const WeekRolloverSettings& rollover)
{
    switch (type) {
    case ImportType::Rinex:
        return FromRinex(ReadRinexNavFile(path));
    case ImportType::GalileoXml:
        return ReadGalileoAlmanacXml(path);
    case ImportType::GlonassAlmanac:
        return ReadGlonassAlmanacFile(path);
    case ImportType::BeiDouAlmanac:
        return ReadYumaLikeAlmanac(path, GnssSystem::BeiDou, rollover);
    case ImportType::NavicAlmanac:
        return ReadYumaLikeAlmanac(path, GnssSystem::Navic, rollover);
    default:
        break;
    }
    OrbitFileResult result;
    result.errorText = path + " is a GPS almanac, not an orbit-data file";
    return result;
}

GpsAlmanacSet AlmanacSetFromBroadcast(const std::vector<KeplerRecord>& records)
{
    double first = std::numeric_limits<double>::infinity();
    double last = -first;
    for (const KeplerRecord& r : records) {
        if (r.sat.system == GnssSystem::Gps && r.message != NavMessage::Almanac) {
            first = std::min(first, r.reference);
            last = std::max(last, r.reference);
        }
    }
    const double middle = (first + last) / 2;
    GpsAlmanacSet set;
    std::array<const KeplerRecord*, kSatelliteCount> chosen{};
    const auto better = [middle](const KeplerRecord& candidate, const KeplerRecord* current) {
        if (current == nullptr || candidate.healthy != current->healthy)
            return current == nullptr || candidate.healthy;
        return std::fabs(candidate.reference - middle) < std::fabs(current->reference - middle);
    };
    for (const KeplerRecord& r : records) {
        if (r.sat.system != GnssSystem::Gps || r.message == NavMessage::Almanac || !IsCatalogued(r.sat))
            continue;
        const KeplerRecord*& slot = chosen[static_cast<std::size_t>(r.sat.number - 1)];
        if (better(r, slot))
            slot = &r;
    }
    for (int sv = 0; sv < kSatelliteCount; ++sv) {
        if (chosen[sv] != nullptr)
            set.slots[sv] = AsAlmanac(*chosen[sv]);
    }
    return set;
}
