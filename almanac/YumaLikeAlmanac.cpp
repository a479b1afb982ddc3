#include "almanac/YumaLikeAlmanac.h"

#include "almanac/AlmanacFileBytes.h"
#include "almanac/CDecodeYumaGpsData.h"
#include "almanac/CYumaDataFile.h"
#include "almanac/KeplerAlmanac.h"
#include "almanac/LeapSeconds.h"
#include "almanac/OrbitBounds.h"
#include "almanac/TextNumber.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

struct Band {
    double low;
    double high;

    bool Holds(double value) const { return value >= low && value <= high; }
};

// Semi-major axes, m.
constexpr Band kGpsMeo = {25.5e6, 27.0e6};
constexpr Band kBeiDouMeo = {27.4e6, 28.4e6};
constexpr Band kGeosynchronous = {41.5e6, 42.8e6};
// Inclination lines, rad: a BeiDou offset stays below the first; a NavIC IGSO writes its absolute
// inclination within the band.
constexpr double kLargestOffset = 0.35;
constexpr Band kNavicIgsoInclination = {0.40, 0.65};

constexpr double kBeiDouReferenceInclination = 0.30 * std::numbers::pi;
constexpr std::uint16_t kLargestBeiDouWeek = 8191; // 13 bits

struct Block {
    int number = 0; // PRN
    GpsAlmanac almanac;
};

// The week a block's heading names ("******** Week 909 almanac for PRN-15 ********"), when it has
// such a heading.
std::optional<long long> HeadingWeek(std::string_view block)
{
    constexpr std::string_view kWeekWord = "Week ";
    const std::string_view heading = TrimmedText(block.substr(0, block.find('\n')));
    const std::size_t at = heading.find(kWeekWord);
    if (!heading.starts_with('*') || at == std::string_view::npos)
        return std::nullopt;
    const std::string_view number = heading.substr(at + kWeekWord.size());
    return ParseInteger(number.substr(0, number.find(' ')));
}

// Hands every block of the text that decodes to `onBlock`, one at a time (a text of many small blocks
// would take far more memory kept); returns the count of blocks with text that did not decode.
template <typename OnBlock> long ForEachBlock(std::string_view text, OnBlock onBlock)
{
    long undecoded = 0;
    CYumaDataFile reader;
    reader.OpenMemory(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    CDecodeYumaGpsData decoder;
    std::vector<char> record(kRecordBufferSize);
    unsigned length = 0;
    while (reader.ReadRecord(record.data(), &length) != kRecordEnd) {
        const std::string_view blockText(record.data(), length);
        Block block;
        const int slot = decoder.Decode(record.data(), length, &block.almanac);
        // A week line cut short by the end of a file still reads; the heading tells.
        const std::optional<long long> headingWeek = HeadingWeek(blockText);
        if (slot >= 0 && slot < MaxSatelliteNumber(GnssSystem::BeiDou) &&
            (!headingWeek || *headingWeek == block.almanac.week)) {
            block.number = slot + 1;
            onBlock(block);
        } else if (!TrimmedText(blockText).empty()) {
            ++undecoded;
        }
    }
    return undecoded;
}

// The system whose orbits a block describes, when its orbit tells.
std::optional<GnssSystem> SystemTold(const Block& block)
{
    const double axis = block.almanac.semiMajorAxis;
    const double inclinationLine = block.almanac.inclination;
    const bool offset = std::abs(inclinationLine) < kLargestOffset;
    if (kGpsMeo.Holds(axis))
        return GnssSystem::Gps;
    if (kBeiDouMeo.Holds(axis) && offset)
        return GnssSystem::BeiDou;
    if (!kGeosynchronous.Holds(axis))
        return std::nullopt;
    const bool navicNumber = block.number <= MaxSatelliteNumber(GnssSystem::Navic);
    if (kNavicIgsoInclination.Holds(inclinationLine) && navicNumber)
        return GnssSystem::Navic;
    if (offset && !navicNumber)
        return GnssSystem::BeiDou;
    return std::nullopt;
}

std::optional<GnssSystem> SystemOfText(std::string_view text)
{
    std::optional<GnssSystem> system;
    bool disagree = false;
    ForEachBlock(text, [&](const Block& block) {
        const std::optional<GnssSystem> told = SystemTold(block);
        disagree = disagree || (told && system && *told != *system);
        system = told ? told : system;
    });
    return disagree ? std::nullopt : system;
}

std::optional<KeplerRecord> Convert(const Block& block, GnssSystem system,
                                    const WeekRolloverSettings& rollover)
{
    const GpsAlmanac& a = block.almanac;
    const SatelliteId sat{system, block.number};
    if (!IsCatalogued(sat) || (system == GnssSystem::BeiDou && a.week > kLargestBeiDouWeek))
        return std::nullopt;
    KeplerRecord r =
        system == GnssSystem::BeiDou
            ? MakeKeplerAlmanac(sat, a.week + kBeiDouWeekZeroInGpsWeeks, a.toa, kBeiDouMinusGpsSeconds)
            : MakeKeplerAlmanac(sat, ResolveAlmanacWeek(a.week, rollover), a.toa);
    const bool offsetInclination = system == GnssSystem::BeiDou && !IsBeiDouGeo(sat);
    r.inclination = a.inclination + (offsetInclination ? kBeiDouReferenceInclination : 0);
    r.semiMajorAxis = a.semiMajorAxis;
    r.eccentricity = a.eccentricity;
    r.rightAscension = a.rightAscension;
    r.rightAscensionRate = a.rateRightAscension;
    r.argPerigee = a.argPerigee;
    r.meanAnomaly = a.meanAnomaly;
    r.af0 = a.af0;
    r.af1 = a.af1;
    r.health = a.health;
    r.healthy = a.health == 0;
    if (!IsPlausible(r))
        return std::nullopt;
    return r;
}

} // namespace

OrbitFileResult ReadYumaLikeAlmanac(const std::string& path, GnssSystem system,
                                    const WeekRolloverSettings& rollover)
{
    return ReadAlmanacFile<OrbitFileResult>(path, [&](const std::uint8_t* data, std::size_t size) {
        return ReadYumaLikeAlmanacBytes(data, size, system, rollover);
    });
}

OrbitFileResult ReadYumaLikeAlmanacBytes(const std::uint8_t* data, std::size_t size, GnssSystem system,
                                         const WeekRolloverSettings& rollover)
{
    OrbitFileResult result;
    if (system != GnssSystem::BeiDou && system != GnssSystem::Navic) {
        result.errorText = std::string("There is no YUMA-like almanac of ") + SystemName(system) + ".";
        return result;
    }
    const std::string_view text = AlmanacText(data, size);
    const std::optional<GnssSystem> told = SystemOfText(text);
    if (told && *told != system) {
        result.errorText = std::string("The file holds a ") + SystemName(*told) + " almanac, not a " +
                           SystemName(system) + " almanac.";
        return result;
    }
    const long undecoded = ForEachBlock(text, [&](const Block& block) {
        if (const std::optional<KeplerRecord> record = Convert(block, system, rollover)) {
            result.data.kepler.push_back(*record);
            ++result.recordsRead;
        } else {
            ++result.recordsSkipped;
        }
    });
    result.recordsSkipped += undecoded;
    if (result.recordsRead == 0)
        result.errorText = std::string("The ") + SystemName(system) + " almanac holds no usable satellite.";
    return result;
}

std::optional<GnssSystem> YumaLikeAlmanacSystem(std::string_view head)
{
    return SystemOfText(head);
}
