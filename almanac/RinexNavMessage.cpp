#include "almanac/RinexNavMessage.h"

#include "almanac/GpsCalendar.h"
#include "almanac/LeapSeconds.h"
#include "almanac/OrbitBounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

constexpr double kSecondsPerHour = 3600;
constexpr double kMetresPerKilometre = 1000;

// The fields that lie where the messages differ, as orbit line and index within it. The fifth line
// gives IDOT, then the rate of delta n (civil messages), the L2 codes (LNAV) or the data sources
// (Galileo).
constexpr std::size_t kFifthLine = 5;
constexpr std::size_t kGalileoSourceIndex = 1;
constexpr std::size_t kHealthIndex = 1; // on the health line of each message
constexpr std::size_t kFitLine = 7;     // GPS and QZSS LNAV: transmission time, fit interval
constexpr std::size_t kFitIndex = 1;

struct KeplerLayout {
    std::size_t orbitLines;
    bool civil;             // ADOT and delta n dot given
    bool toeIsClock;        // GPS and QZSS CNAV and CNAV-2 have toe = toc and give t_op in its place
    std::size_t healthLine; // the orbit line whose second value is the health
};

std::optional<KeplerLayout> LayoutOf(NavMessage message)
{
    switch (message) {
    case NavMessage::Lnav:
    case NavMessage::Inav:
    case NavMessage::Fnav:
    case NavMessage::D1:
    case NavMessage::D2:
        return KeplerLayout{7, false, false, 6};
    case NavMessage::Cnav:
        return KeplerLayout{8, true, true, 6};
    case NavMessage::Cnv2:
        return KeplerLayout{9, true, true, 6};
    case NavMessage::Cnv1:
    case NavMessage::Cnv2BeiDou:
        return KeplerLayout{9, true, false, 8};
    case NavMessage::Cnv3:
        return KeplerLayout{8, true, false, 7};
    case NavMessage::Almanac:
        break;
    }
    return std::nullopt;
}

struct LabelRow {
    GnssSystem system;
    std::string_view label;
    NavMessage message;
};

constexpr std::array<LabelRow, 14> kLabels = {{
    {GnssSystem::Gps, "LNAV", NavMessage::Lnav},
    {GnssSystem::Gps, "CNAV", NavMessage::Cnav},
    {GnssSystem::Gps, "CNV2", NavMessage::Cnv2},
    {GnssSystem::Qzss, "LNAV", NavMessage::Lnav},
    {GnssSystem::Qzss, "CNAV", NavMessage::Cnav},
    {GnssSystem::Qzss, "CNV2", NavMessage::Cnv2},
    {GnssSystem::Galileo, "INAV", NavMessage::Inav},
    {GnssSystem::Galileo, "FNAV", NavMessage::Fnav},
    {GnssSystem::BeiDou, "D1", NavMessage::D1},
    {GnssSystem::BeiDou, "D2", NavMessage::D2},
    {GnssSystem::BeiDou, "CNV1", NavMessage::Cnv1},
    {GnssSystem::BeiDou, "CNV2", NavMessage::Cnv2BeiDou},
    {GnssSystem::BeiDou, "CNV3", NavMessage::Cnv3},
    {GnssSystem::Navic, "LNAV", NavMessage::Lnav},
}};

// Galileo's data-source bit for F/NAV (E5a-I); I/NAV sets E1-B or E5b-I instead.
constexpr std::uint32_t kGalileoFnavSource = 1U << 1;
// Galileo's health field: data validity and signal health of E1-B, E5a and E5b in bits 0 to 8. A
// record is healthy when no signal is flagged, as a receiver that tracks any of them would need.
constexpr std::uint32_t kGalileoSignalHealthBits = 0x1FF;

// GPS fit intervals are 4 h or longer, QZSS ones 2 h or longer (IS-QZSS: its flag 0 means 2 h).
// Writers give hours, or the broadcast flag 0 or 1, which falls below the shortest interval and so
// reads as it. The longest interval GPS defines is 146 h.
constexpr double kGpsShortestFitHours = 4;
constexpr double kQzssShortestFitHours = 2;
constexpr double kLongestFitHours = 146;
// The civil messages give no fit interval: GPS CNAV fits over 3 h; QZSS updates its ephemerides
// as often for CNAV as for LNAV.
constexpr double kGpsCnavValidity = 1.5 * kSecondsPerHour;
constexpr double kQzssCnavValidity = 1 * kSecondsPerHour;
constexpr double kGalileoValidity = 2 * kSecondsPerHour;
constexpr double kBeiDouLegacyValidity = 1 * kSecondsPerHour;
constexpr double kBeiDouCivilValidity = 1.5 * kSecondsPerHour;
constexpr double kNavicValidity = 2 * kSecondsPerHour;

// Reads values off a record and remembers whether any was unreadable.
class Fields
{
  public:
    explicit Fields(const RinexNavRecord& record) : record_(record) {}
    double Clock(std::size_t index) { return Take(record_.ClockValue(index)); }
    double Orbit(std::size_t line, std::size_t index) { return Take(record_.OrbitValue(line, index)); }
    bool AllRead() const { return allRead_; }

  private:
    double Take(std::optional<double> value)
    {
        allRead_ = allRead_ && value.has_value();
        return value.value_or(0);
    }

    const RinexNavRecord& record_;
    bool allRead_ = true;
};

// A flag word written as a real; none unless it is a whole number that fits.
std::optional<std::uint32_t> FlagWord(double value)
{
    if (!(value >= 0) || value > std::numeric_limits<std::uint32_t>::max() || value != std::floor(value))
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

double HalfFit(double hours, double shortestHours)
{
    return std::clamp(hours, shortestHours, kLongestFitHours) / 2 * kSecondsPerHour;
}

bool HasFitInterval(SatelliteId sat, NavMessage message)
{
    return message == NavMessage::Lnav && (sat.system == GnssSystem::Gps || sat.system == GnssSystem::Qzss);
}

double Validity(SatelliteId sat, NavMessage message, double fitHours)
{
    switch (sat.system) {
    case GnssSystem::Gps:
        return message == NavMessage::Lnav ? HalfFit(fitHours, kGpsShortestFitHours) : kGpsCnavValidity;
    case GnssSystem::Qzss:
        return message == NavMessage::Lnav ? HalfFit(fitHours, kQzssShortestFitHours) : kQzssCnavValidity;
    case GnssSystem::Galileo:
        return kGalileoValidity;
    case GnssSystem::BeiDou:
        return message == NavMessage::D1 || message == NavMessage::D2 ? kBeiDouLegacyValidity
                                                                      : kBeiDouCivilValidity;
    case GnssSystem::Navic:
        return kNavicValidity;
    case GnssSystem::Glonass:
        break;
    }
    return 0;
}

// GPS and QZSS (LNAV's six health bits; CNAV's L1, L2 and L5 bits), NavIC and BeiDou (SatH1, or
// the B-CNAV health status) call a satellite healthy when the field is 0. GPS CNAV flags L5 in
// every satellite while that signal is not yet operational, so those records read unhealthy and the
// same satellite's LNAV record serves.
bool IsHealthy(GnssSystem system, std::uint32_t health)
{
    if (system == GnssSystem::Galileo)
        return (health & kGalileoSignalHealthBits) == 0;
    return health == 0;
}

// Places toe, given in seconds of its week, in the week that puts it nearest the clock epoch: the
// epoch is a full date, while the week fields differ by system (Galileo's and NavIC's are aligned to
// GPS weeks, BeiDou's count from 2006) and the civil messages give none.
double NearestInstant(double secondsOfWeek, double epoch)
{
    return secondsOfWeek + kSecondsPerWeek * std::round((epoch - secondsOfWeek) / kSecondsPerWeek);
}

// Seconds to add to an instant of the system's own time scale for the GPS scale.
double ToGpsScale(GnssSystem system)
{
    return system == GnssSystem::BeiDou ? -kBeiDouMinusGpsSeconds : 0;
}

} // namespace

std::optional<NavMessage> KeplerMessageOfLabel(GnssSystem system, std::string_view label)
{
    for (const LabelRow& row : kLabels) {
        if (row.system == system && row.label == label)
            return row.message;
    }
    return std::nullopt;
}

std::size_t KeplerOrbitLines(NavMessage message)
{
    const std::optional<KeplerLayout> layout = LayoutOf(message);
    return layout ? layout->orbitLines : 0;
}

NavMessage ImpliedKeplerMessage(const RinexNavRecord& record, SatelliteId sat)
{
    if (sat.system == GnssSystem::Galileo) {
        const std::optional<std::uint32_t> sources =
            FlagWord(record.OrbitValue(kFifthLine, kGalileoSourceIndex).value_or(0));
        return sources && (*sources & kGalileoFnavSource) != 0 ? NavMessage::Fnav : NavMessage::Inav;
    }
    if (sat.system == GnssSystem::BeiDou)
        return IsBeiDouGeo(sat) ? NavMessage::D2 : NavMessage::D1;
    return NavMessage::Lnav;
}

std::optional<KeplerRecord> DecodeKepler(const RinexNavRecord& record, SatelliteId sat, NavMessage message)
{
    const std::optional<KeplerLayout> layout = LayoutOf(message);
    if (!layout || record.OrbitLineCount() < layout->orbitLines)
        return std::nullopt;
    const std::optional<double> clockEpoch = record.Epoch();
    if (!clockEpoch)
        return std::nullopt;

    Fields fields(record);
    KeplerRecord k;
    k.sat = sat;
    k.message = message;
    k.af0 = fields.Clock(0);
    k.af1 = fields.Clock(1);
    k.af2 = fields.Clock(2);
    const double rateOfA = fields.Orbit(1, 0); // IODE, IODnav or AODE in the legacy messages
    k.crs = fields.Orbit(1, 1);
    k.meanMotionDelta = fields.Orbit(1, 2);
    k.meanAnomaly = fields.Orbit(1, 3);
    k.cuc = fields.Orbit(2, 0);
    k.eccentricity = fields.Orbit(2, 1);
    k.cus = fields.Orbit(2, 2);
    const double sqrtA = fields.Orbit(2, 3);
    const double toeField = fields.Orbit(3, 0);
    k.cic = fields.Orbit(3, 1);
    k.rightAscension = fields.Orbit(3, 2);
    k.cis = fields.Orbit(3, 3);
    k.inclination = fields.Orbit(4, 0);
    k.crc = fields.Orbit(4, 1);
    k.argPerigee = fields.Orbit(4, 2);
    k.rightAscensionRate = fields.Orbit(4, 3);
    k.inclinationRate = fields.Orbit(kFifthLine, 0);
    const double rateOfMeanMotionDelta = fields.Orbit(kFifthLine, 1);
    const double healthField = fields.Orbit(layout->healthLine, kHealthIndex);
    const double fitHours = HasFitInterval(sat, message) ? fields.Orbit(kFitLine, kFitIndex) : 0;
    const std::optional<std::uint32_t> health = FlagWord(healthField);
    if (!fields.AllRead() || !health)
        return std::nullopt;

    if (layout->civil) {
        k.semiMajorAxisRate = rateOfA;
        k.meanMotionDeltaRate = rateOfMeanMotionDelta;
    }
    k.semiMajorAxis = sqrtA * sqrtA;
    const double toe = layout->toeIsClock ? std::fmod(*clockEpoch, kSecondsPerWeek) : toeField;
    if (!(toe >= 0 && toe <= kSecondsPerWeek))
        return std::nullopt;
    const double toGps = ToGpsScale(sat.system);
    k.referenceOfWeek = toe;
    k.reference = NearestInstant(toe, *clockEpoch) + toGps;
    k.clockReference = *clockEpoch + toGps;
    k.health = *health;
    k.healthy = IsHealthy(sat.system, *health);
    k.validity = Validity(sat, message, fitHours);
    if (!IsPlausible(k))
        return std::nullopt;
    return k;
}

// GLONASS: the health field is the broadcast Bn's unhealthy bit (0 healthy, as RINEX gives it); the
// flags of the fourth line are not used.
std::optional<GlonassEphemeris> DecodeGlonass(const RinexNavRecord& record, int slot,
                                              std::optional<int> leapSeconds)
{
    if (record.OrbitLineCount() < kGlonassOrbitLines)
        return std::nullopt;
    const std::optional<double> utc = record.Epoch();
    if (!utc)
        return std::nullopt;

    Fields fields(record);
    GlonassEphemeris g;
    g.slot = slot;
    g.tauN = -fields.Clock(0); // RINEX gives -TauN
    g.gammaN = fields.Clock(1);
    g.x = fields.Orbit(1, 0) * kMetresPerKilometre;
    g.vx = fields.Orbit(1, 1) * kMetresPerKilometre;
    g.ax = fields.Orbit(1, 2) * kMetresPerKilometre;
    const std::optional<std::uint32_t> health = FlagWord(fields.Orbit(1, 3));
    g.y = fields.Orbit(2, 0) * kMetresPerKilometre;
    g.vy = fields.Orbit(2, 1) * kMetresPerKilometre;
    g.ay = fields.Orbit(2, 2) * kMetresPerKilometre;
    const double channel = fields.Orbit(2, 3);
    g.z = fields.Orbit(3, 0) * kMetresPerKilometre;
    g.vz = fields.Orbit(3, 1) * kMetresPerKilometre;
    g.az = fields.Orbit(3, 2) * kMetresPerKilometre;
    if (!fields.AllRead() || !health || channel != std::floor(channel) || !IsFrequencyChannel(channel))
        return std::nullopt;

    g.frequencyChannel = static_cast<int>(channel);
    g.health = *health;
    g.healthy = *health == 0;
    g.reference = UtcToGps(*utc, leapSeconds);
    if (!IsPlausible(g))
        return std::nullopt;
    return g;
}
